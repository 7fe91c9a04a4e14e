// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/room_window.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>

#include "app/room_game.h"
#include "app/saved_games.h"
#include "app/window_game.h"
#include "platform/atomic_file.h"
#include "platform/install_dirs.h"
#include "platform/room_client.h"
#include "platform/sdl_machine.h"
#include "texts/catalog.h"
#include "texts/cp437.h"

#ifndef SEVANTIK_VERSION
#define SEVANTIK_VERSION "unknown"
#endif
#ifndef SEVANTIK_SERVER_FROM_WINDOW
#define SEVANTIK_SERVER_FROM_WINDOW "../../bin"
#endif

namespace sevantik {

namespace {

namespace fs = std::filesystem;

/// The port a LAN party's server listens at unless it is taken.
constexpr const char* kLanPort = "7650";

/// The server program: beside this one in a build, in the programs' folder when installed.
fs::path serverProgram() {
    std::vector<fs::path> folders = installFolders(InstallDir::Programs);
    if (const fs::path self = programFolder(); !self.empty()) folders.insert(folders.begin(), self);
    return firstExisting(folders, "sevantik-server");
}

/// A server of the window's own, in the background, which ends with the window.
class OwnServer {
public:
    /// Starts it on the LAN port, or on any port when that is taken; its page address.
    std::string start(const fs::path& state) {
        const fs::path program = serverProgram();
        // TRANSLATORS: the program's file is named as it is
        if (program.empty()) throw FatalError(trTerminal("das Serverprogramm sevantik-server fehlt neben sevantik"));
        for (const std::string& listen : {std::string("0.0.0.0:") + kLanPort, std::string("0.0.0.0:0")}) {
            const std::string address = run(program, listen, state);
            if (!address.empty()) return address;
        }
        // TRANSLATORS: %s is where the server's messages went (standard error)
        throw FatalError(trTerminal("der eigene Server ließ sich nicht starten (seine Meldungen stehen darüber)"));
    }
    ~OwnServer() { end(); }

private:
    std::string run(const fs::path& program, const std::string& listen, const fs::path& state) {
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0) return {};
        const pid_t parent = ::getpid();
        pid_ = ::fork();
        if (pid_ < 0) return {};
        if (pid_ == 0) {
            // The server ends with the window, however the window ends.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (::getppid() != parent) ::_exit(1);
            ::dup2(out[1], STDOUT_FILENO);
            const std::string stateText = state.string();
            ::execl(program.c_str(), program.c_str(), "--listen", listen.c_str(), "--state", stateText.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        std::string said;
        const std::string ready = "sevantik-server: listening on ";
        // The server says where it listens within moments, or it failed.
        for (int waited = 0; waited < 100 && said.find('\n') == std::string::npos; ++waited) {
            pollfd p{out[0], POLLIN, 0};
            if (::poll(&p, 1, 100) > 0) {
                char buffer[512];
                const ssize_t got = ::read(out[0], buffer, sizeof buffer);
                if (got <= 0) break;
                said.append(buffer, static_cast<std::size_t>(got));
            }
        }
        ::close(out[0]);
        const std::size_t at = said.find(ready);
        const std::size_t lineEnd = said.find('\n', at);
        if (at == std::string::npos || lineEnd == std::string::npos) {
            end();
            return {};
        }
        return said.substr(at + ready.size(), lineEnd - at - ready.size());
    }

    void end() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    pid_t pid_ = -1;
};

/// Where the window keeps the token of each room it took a seat in, so that
/// a restart takes the same seat.
fs::path tokenFile(const std::string& room) {
    std::string problem;
    const std::optional<fs::path> state = stateFolder(problem);
    if (!state) return {};
    std::error_code error;
    fs::create_directories(*state / "seats", error);
    return *state / "seats" / room;
}

std::string keptToken(const std::string& room) {
    const fs::path file = tokenFile(room);
    if (file.empty()) return {};
    std::ifstream in(file);
    std::string token;
    std::getline(in, token);
    return isSeatToken(token) ? token : std::string{};
}

void keepToken(const std::string& room, const std::string& token) {
    const fs::path file = tokenFile(room);
    std::string error;
    if (file.empty() || !writeFileAtomically(file.string(), token + "\n", error))
        std::cerr << "sevantik: " << error << "\n";
}

/// A room of the window's own server that a new one replaces: its files go
/// into old/ beside it, kept, and the server no longer goes on with it.
void setRoomAside(const fs::path& folder, const std::string& room) {
    std::error_code error;
    fs::create_directories(folder / "old", error);
    for (const char* ending : {".txt", ".seats"}) {
        const fs::path file = folder / (room + ending);
        if (fs::exists(file, error)) fs::rename(file, folder / "old" / (room + ending), error);
    }
}

/// The server's word for a refusal, for the player.
std::string refusal(const std::string& word) {
    if (word.starts_with("version "))
        // TRANSLATORS: the server's version, then this program's
        return trTerminal("der Server spielt Sevantik %s, dieses Programm ist Sevantik %s", {word.substr(8), SEVANTIK_VERSION});
    if (word == "room") return trTerminal("diesen Raum gibt es auf dem Server nicht");
    if (word == "token") return trTerminal("dieser Platz gehört einem anderen");
    if (word == "full") return trTerminal("der Raum ist voll");
    if (word == "taken") return trTerminal("den Raum gibt es schon; bitte noch einmal");
    // TRANSLATORS: %s is the server's reason, in its own words
    return trTerminal("der Server lehnt ab: %s", {word});
}

/// The window's title: whose move it is, and where the room is.
std::string title(const RoomClient::Status& status, const std::string& address) {
    std::string who;
    if (!status.connected) {
        // TRANSLATORS: the window's title while the connection is made again
        who = trTerminal("Verbindung unterbrochen, neuer Versuch ...");
    } else if (status.mover == -1) {
        // TRANSLATORS: the window's title during an auction
        who = trTerminal("Versteigerung: jeder bietet von seinem Platz");
    } else if (status.mover == status.seat) {
        // TRANSLATORS: the window's title when this seat has the move
        who = trTerminal("Sie sind am Zug");
    } else {
        std::string name;
        bool away = false;
        for (const SeatInfo& info : status.seats) {
            if (info.seat != status.mover) continue;
            name = info.name;
            away = info.state == SeatState::Away || info.state == SeatState::Free;
        }
        // TRANSLATORS: who has the move, when no name was typed yet: the seat's number
        if (name.empty()) name = trTerminal("Platz %s", {std::to_string(status.mover)});
        // TRANSLATORS: the window's title; %s is the name of the player the game waits for
        who = away ? trTerminal("wartet auf %s (nicht verbunden)", {name}) +
                         // TRANSLATORS: after "waiting for NAME (not connected)" in the host's title
                         (status.seat == 1 ? trTerminal("; Strg+1 bis Strg+4: ein Computer-Reeder spielt für ihn")
                                           : std::string())
                   // TRANSLATORS: the window's title; %s is the name of the player who has the move
                   : trTerminal("%s ist am Zug", {name});
    }
    return "Sevantik - " + who + " - " + address;
}

}  // namespace

int runRoomWindow(const Options& options) {
    std::unique_ptr<OwnServer> own;
    std::string url = !options.join.empty() ? options.join : options.hostUrl;
    std::string problem;
    // A server of the window's own keeps the room it hosts; started again,
    // the window goes on with it unless a new one is asked for.
    fs::path hosted;
    std::string rejoin;
    if (options.host && url.empty()) {
        const std::optional<fs::path> state = stateFolder(problem);
        if (!state) throw FatalError(cp437::toUtf8(problem));
        hosted = *state / "hosted-room";
        std::ifstream in(hosted);
        std::getline(in, rejoin);
        if (!isRoomCode(rejoin) || keptToken(rejoin).empty()) rejoin.clear();
        if (options.newGame && !rejoin.empty()) setRoomAside(*state / "server", rejoin);
        if (options.newGame) rejoin.clear();
        own = std::make_unique<OwnServer>();
        url = own->start(*state / "server");
    }
    std::string why;
    std::optional<RoomAddress> address = readRoomAddress(url, why);
    // TRANSLATORS: %s is the address as given, then what is wrong with it
    if (!address) throw FatalError(trTerminal("%s ist keine Adresse eines Servers: %s", {url, why}));
    if (!options.join.empty() && address->room.empty())
        throw FatalError(trTerminal("%s nennt keinen Raum (?room=...)", {url}));
    if (options.host) address->room = rejoin;

    // The window's wake is made once the window is; until then nobody waits.
    std::mutex wakeMutex;
    std::function<void()> wake;
    RoomClient::Options link;
    link.address = *address;
    link.language = language();
    link.version = SEVANTIK_VERSION;
    if (!address->room.empty()) link.token = keptToken(address->room);
    link.wake = [&] {
        std::lock_guard lock(wakeMutex);
        if (wake) wake();
    };
    RoomClient client(link);
    std::optional<std::string> text = client.waitForStart(std::chrono::seconds(15));
    if (!text) {
        const RoomClient::Status status = client.status();
        // TRANSLATORS: %s is the server's address
        if (status.refused.empty()) throw FatalError(trTerminal("keine Antwort vom Server unter %s", {url}));
        throw FatalError(refusal(status.refused));
    }
    RoomAddress room = *address;
    room.room = client.status().room;
    keepToken(room.room, client.status().token);
    if (!hosted.empty()) {
        std::string error;
        if (!writeFileAtomically(hosted.string(), room.room + "\n", error)) std::cerr << "sevantik: " << error << "\n";
    }
    const std::string joinAddress = roomPageAddress(room);
    // The line others join by, on a line of its own.
    if (options.host) std::cout << joinAddress << std::endl;

    SdlOptions window = windowOptions(options);
    window.noMouse = ScriptReader(*text).settings().noMouse;
    // The host hands the seat the room waits for, when its player is away, to a computer shipowner of that strength.
    window.controlDigit = [&client](int strength) {
        const RoomClient::Status status = client.status();
        if (status.seat != 1) return false;
        for (const SeatInfo& info : status.seats) {
            if (info.seat == status.mover && info.seat != 1 && info.state == SeatState::Away) {
                client.handOver(info.seat, strength);
                return true;
            }
        }
        return false;
    };
    SdlMachine machine(window);
    std::string shownTitle;
    const auto showStatus = [&] {
        const RoomClient::Status status = client.status();
        const std::string now = title(status, joinAddress);
        if (now != shownTitle) machine.setTitle(shownTitle = now);
        if (!status.refused.empty()) machine.notice(cp437::fromUtf8(refusal(status.refused)));
    };
    {
        std::lock_guard lock(wakeMutex);
        wake = machine.waker(showStatus);
    }
    showStatus();
    if (options.host) {
        // TRANSLATORS: any width; a notice wrapped into lines of 34; %s is the address of the server's
        // page, then the room (as ?room=CODE), each on a line of its own
        const std::size_t query = joinAddress.find('?');
        machine.notice(trf("Mitspieler treten bei mit sevantik --join und der Adresse, oder im Browser unter\n%s\n%s",
                           {joinAddress.substr(0, query), query == std::string::npos ? "" : joinAddress.substr(query)}));
    }
    for (;;) {
        try {
            playRoom(machine, client, *text, [&machine](bool mouse) { machine.setMouse(mouse); });
            return 0;
        } catch (const ReplayRoom&) {
            // Played otherwise than the room: from its start again, without the player doing anything.
            client.restart();
            text = client.waitForStart(std::chrono::seconds(30));
            if (!text) throw FatalError(trTerminal("keine Antwort vom Server unter %s", {url}));
        }
    }
}

}  // namespace sevantik
