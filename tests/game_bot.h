// A player for whole headless games: looks at the screen whenever the game
// waits and the script is empty, and answers as a person would.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/start_up.h"
#include "platform/headless_machine.h"
#include "platform/script.h"
#include "screen/screen_text.h"
#include "ui/choice_box.h"

namespace sevantik::testing {

struct GameBot {
    struct Player {
        std::string name;
        std::string company;
    };

    GameBot(HeadlessMachine& m, Game& g) : machine(m), game(g) {}

    HeadlessMachine& machine;
    Game& game;
    bool ega = false;
    bool mouse = true;
    std::vector<Player> players{{"Anna", "Reederei"}};
    int level = 1;
    /// The answers to the computer shipowners' questions.
    int computers = 0;
    int strength = 2;
    /// Stop (end the script) when this returns true; by default after the certificate.
    std::function<bool()> done = [] { return false; };
    /// A game that runs longer than this much game time has gone wrong.
    std::uint64_t maxMilliseconds = 6 * 3600 * 1000ULL;

    // What the bot has seen.
    int quarterNotices = 0;
    int statements = 0;
    int mainScreens = 0;
    int forecasts = 0;
    int news = 0;
    int foundings = 0;
    int deliveries = 0;
    int summaries = 0;  ///< of computer shipowners' turns
    int auctionEnds = 0;
    bool finalBoard = false;
    bool certificate = false;
    std::vector<std::string> lastScreen;
    /// How deep the stack stood at the main screens: a game that handed over
    /// by calling the next screen would sink lower every turn.
    std::uintptr_t highestMainScreenStack = 0;
    std::uintptr_t lowestMainScreenStack = UINTPTR_MAX;

    /// When set, every event the bot hands the machine is also kept here, so
    /// that the same game can be replayed without the bot.
    std::vector<ScriptEvent>* record = nullptr;

    void install() {
        machine.setIdleHook([this] { act(); });
    }

    bool shows(const std::string& text) const {
        for (const auto& row : lastScreen) {
            if (row.find(text) != std::string::npos) return true;
        }
        return false;
    }

private:
    void add(ScriptEvent::Kind kind, const std::string& keyText = {}, int x = 0, int y = 0, int ms = 0) {
        ScriptEvent e;
        e.kind = kind;
        e.key = keyText;
        e.x = x;
        e.y = y;
        e.ms = ms;
        machine.add(e);
        if (record != nullptr) record->push_back(e);
    }
    void addKey(const std::string& text) { add(ScriptEvent::Kind::Key, text); }
    void addClick(int x, int y) { add(ScriptEvent::Kind::Click, {}, x, y); }
    void addWait(int ms) { add(ScriptEvent::Kind::Wait, {}, 0, 0, ms); }
    void key(const std::string& name) { addKey(keyTextOfName(name)); }
    void confirm() {
        if (mouse) {
            addClick(160, 100);
        } else {
            key("Enter");
        }
    }
    void enterPlayers() {
        for (std::size_t i = 0; i < 4; ++i) {
            if (i < players.size()) {
                for (char c : players[i].name) addKey(std::string(1, c));
                if (players[i].name.size() < 8) key("Enter");
                for (char c : players[i].company) addKey(std::string(1, c));
                if (players[i].company.size() < 12) key("Enter");
            } else {
                key("Enter");
                key("Enter");
            }
        }
        key(std::to_string(level));
        key("x");
    }
    /// Option `option` (0-based) of a choice box, by a click or by its hot letter.
    void choose(const std::string& description, int option) {
        const ChoiceBoxLayout layout = ChoiceBoxLayout::of(description);
        if (mouse) {
            addClick(layout.frameLeft[static_cast<std::size_t>(option)] + 4 * layout.fieldWidth, 8 * layout.optionsRow + 2);
        } else {
            addKey(std::string(1, layout.hotLetters[static_cast<std::size_t>(option)]));
        }
    }

    void endTurn() {
        // Icon 8, the end of the turn.
        if (mouse) {
            addClick(260, 140);
            return;
        }
        const InputState& in = game.input().state;
        for (int x = in.pointerX; x < 250; x += 10) key("6");
        for (int x = in.pointerX; x > 250; x -= 10) key("4");
        key("x");
        for (int y = in.pointerY; y < 140; y += 10) key("2");
        for (int y = in.pointerY; y > 140; y -= 10) key("8");
        key("Enter");
    }

    void act() {
        if (!machine.scriptDone()) return;
        lastScreen = screenRows(machine.pixels());
        if (done() || machine.milliseconds() > maxMilliseconds) return;
        // With a mouse the pointer rests on an option and outweighs a hot letter: click instead.
        if (shows("Welche Aufl")) {
            if (mouse) {
                addClick(ega ? 100 : 180, 100);
            } else {
                key(ega ? "e" : "c");
            }
        } else if (shows("Mouseposition okay?")) {
            if (mouse) {
                addClick(110, 100);
            } else {
                key("j");
            }
        } else if (shows("Name        Firma")) {
            enterPlayers();
        } else if (shows("Computer-Reeder?")) {
            choose(StartUp::computerQuestion(static_cast<int>(players.size())), computers);
        } else if (shows("Spielst\x84rke?")) {
            choose("Spielst\x84rke?| 1 * 2 * 3 *2", strength - 1);
        } else if (shows("Computer-Reeder ") && shows("Spielst\x84rke ")) {
            ++summaries;
            confirm();
        } else if (shows("Den Zuschlag erh") || shows("wird zur\x81" "ckgezogen")) {
            ++auctionEnds;
            confirm();
        } else if (shows("Reederquartal")) {
            ++quarterNotices;
            confirm();
        } else if (lastScreen[0].rfind("Ausgaben", 0) == 0 || lastScreen[0].rfind("Einnahmen", 0) == 0) {
            ++statements;
            confirm();
        } else if (shows("Sie haben eine Aktien-")) {
            ++foundings;
            confirm();
        } else if (shows("ist vom Stapel gelaufen.")) {
            ++deliveries;
            confirm();
        } else if (shows("Reeder                     Ausgaben")) {
            ++forecasts;
            confirm();
        } else if (shows("An die Reeder             Nachricht")) {
            ++news;
            confirm();
        } else if (shows("Verm\x94gen") && shows(" Mio")) {
            ++mainScreens;
            const char marker = 0;
            const auto depth = reinterpret_cast<std::uintptr_t>(&marker);
            highestMainScreenStack = std::max(highestMainScreenStack, depth);
            lowestMainScreenStack = std::min(lowestMainScreenStack, depth);
            endTurn();
        } else if (shows("Endstand    Aktienkurse")) {
            finalBoard = true;
            confirm();
        } else if (shows("In Anerkennung Ihrer")) {
            key("x");
        } else if (shows("Dem Reeder")) {
            certificate = true;
            key("Escape");
        } else {
            addWait(500);  // the title, or a pause: let time pass
        }
    }
};

}  // namespace sevantik::testing
