// SPDX-License-Identifier: GPL-3.0-or-later
// A seat at a room for the tests: a client of its own, and the game played
// from the room's recording on a machine in memory, on a thread of its own,
// the screen it shows at each wait kept for the test to look at.
#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "app/kept_game.h"
#include "app/room_game.h"
#include "platform/headless_machine.h"
#include "platform/room_client.h"
#include "screen/screen_text.h"
#include "texts/catalog.h"
#include "ui/console.h"

namespace sevantik::testing {

/// A machine that only follows a room: it sleeps until the client wakes it.
class FollowingMachine : public Machine {
public:
    explicit FollowingMachine(bool mouse = true) : mouse_(mouse) {}
    void wake() {
        {
            std::lock_guard lock(mutex_);
            woken_ = true;
        }
        changed_.notify_all();
    }
    /// The game's next wait ends it.
    void stop() {
        {
            std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        changed_.notify_all();
    }
    void setMouse(bool mouse) { mouse_ = mouse; }

protected:
    void waitIdle(std::optional<std::uint64_t>) override {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, std::chrono::milliseconds(100), [&] { return woken_ || stopped_; });
        woken_ = false;
        if (stopped_) throw QuitRequested{};
    }
    void pauseFor(double) override {}
    std::uint64_t clockNow() override { return 0; }
    void playTone(double, double) override {}
    bool hasMouse() const override { return mouse_; }

private:
    bool mouse_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool woken_ = false;
    bool stopped_ = false;
};

class TestSeat {
public:
    /// Opens a room at `address` (without a room) or takes a seat in it; `token` takes one back.
    explicit TestSeat(RoomAddress address, const std::string& token = "", const std::string& version = "test") {
        RoomClient::Options options;
        options.address = std::move(address);
        options.language = "de";
        options.version = version;
        options.token = token;
        options.wake = [this] { machine_.wake(); };
        client_ = std::make_unique<RoomClient>(options);
        thread_ = std::thread([this] { play(); });
    }
    ~TestSeat() { leave(); }
    /// The seat's connection and its game end, as a closed window's do.
    void leave() {
        machine_.stop();
        if (thread_.joinable()) thread_.join();
        client_.reset();
    }

    RoomClient& client() { return *client_; }
    RoomClient::Status status() { return client_->status(); }
    /// The screen (UTF-8) at the seat's last wait.
    std::string screen() {
        std::lock_guard lock(mutex_);
        return screen_;
    }
    /// How many times the seat played the room from its start again.
    int replays() {
        std::lock_guard lock(mutex_);
        return replays_;
    }
    /// Waits until the screen is `expected`; false after `most`.
    bool shows(const std::string& expected, std::chrono::milliseconds most = std::chrono::seconds(10)) {
        const auto until = std::chrono::steady_clock::now() + most;
        while (std::chrono::steady_clock::now() < until) {
            if (screen() == expected) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    /// Sends input as the window does: a line of an input script.
    void send(const std::string& line) {
        std::vector<ScriptEvent> events = parseLines(line);
        for (const ScriptEvent& event : events) client_->send(event);
    }

private:
    static std::vector<ScriptEvent> parseLines(const std::string& text) {
        std::istringstream in(text);
        return parseScript(in);
    }

    void play() {
        machine_.onEveryWait([this] {
            std::lock_guard lock(mutex_);
            screen_ = screenTextUtf8(machine_.pixels());
        });
        for (;;) {
            std::optional<std::string> text = client_->waitForStart(std::chrono::seconds(20));
            if (!text) return;
            try {
                playRoom(machine_, *client_, *text, [this](bool mouse) { machine_.setMouse(mouse); });
                return;
            } catch (const ReplayRoom&) {
                {
                    std::lock_guard lock(mutex_);
                    ++replays_;
                }
                client_->restart();
            }
        }
    }

    FollowingMachine machine_;
    std::unique_ptr<RoomClient> client_;
    std::mutex mutex_;
    std::string screen_;
    int replays_ = 0;
    std::thread thread_;
};

/// The screen the room's recording replays to headless, as sevantik --headless --input shows it.
inline std::string replayedScreen(const std::filesystem::path& recording) {
    std::ifstream in(recording, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    ScriptReader reader(text.str());
    const ScriptSettings settings = reader.settings();
    setLanguage(settings.language.empty() ? std::string(kGerman) : settings.language);
    HeadlessMachine machine(std::vector<ScriptEvent>{}, !settings.noMouse);
    Console console(machine);
    UniformRandom random(0);
    Game game(console, random, settings.seed);
    try {
        const std::optional<Transfer> from = goOnWith(game, std::move(reader));
        playOn(game, from);
    } catch (const ScriptFinished&) {
    } catch (const QuitRequested&) {
    }
    return screenTextUtf8(machine.pixels());
}

}  // namespace sevantik::testing
