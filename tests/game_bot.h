// SPDX-License-Identifier: GPL-3.0-or-later
// A player for whole headless games: looks at the screen whenever the game
// waits and the script is empty, and answers as a person would. It knows the
// screens by their texts in the language set: each German text is looked up
// in the catalog as the game looks it up, so it plays in every language.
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
#include "texts/catalog.h"
#include "ui/choice_box.h"

namespace sevantik::testing {

/// A text of the game as the screen shows it in the language set: the
/// catalog's entry for the whole German text (UTF-8, as the sources hand it
/// to tr(), a context before it and "\4" where it has one); of a text with
/// gaps (%s, %2$s) or several lines its longest piece between them, which
/// stands in one row.
inline std::string shownText(const char* german) {
    const std::string key = german;
    const std::size_t context = key.find('\4');
    const std::string text =
        context == std::string::npos ? tr(german) : trc(key.substr(0, context).c_str(), german + context + 1);
    std::string longest, piece;
    for (std::size_t at = 0; at <= text.size(); ++at) {
        const bool gap = at < text.size() && text[at] == '%';
        if (at == text.size() || text[at] == '\n' || gap) {
            if (piece.size() > longest.size()) longest = piece;
            piece.clear();
            if (gap) at = text.find_first_not_of("0123456789$", at + 1);  // at the 's' (or the second '%')
            if (at == std::string::npos) break;
        } else {
            piece += text[at];
        }
    }
    return longest;
}

/// The first line of a choice box's title, in the language set.
inline std::string choiceTitle(const char* germanDescription) {
    return ChoiceBoxLayout::of(tr(germanDescription)).titles.front();
}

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
    /// How often the mouse question is answered "no" (the factor is then kept at 1) before "yes".
    int mousePositionDenials = 0;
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

    /// At a wait whose screen the bot does not know: true when this answered
    /// it; without it, or when it returns false, the bot lets time pass.
    std::function<bool()> unknownScreen;

    void install() {
        machine.setIdleHook([this] { act(); });
    }

    bool shows(const std::string& text) const {
        for (const auto& row : lastScreen) {
            if (row.find(text) != std::string::npos) return true;
        }
        return false;
    }
    /// Whether the screen shows one of the German texts, as shownText() has them.
    bool showsAny(std::initializer_list<const char*> germanTexts) const {
        for (const char* text : germanTexts) {
            if (shows(shownText(text))) return true;
        }
        return false;
    }
    bool rowStartsWith(int row, const char* germanText) const {
        return lastScreen[static_cast<std::size_t>(row - 1)].rfind(shownText(germanText), 0) == 0;
    }

    /// What the bot does at a wait of the game; install() makes it the machine's idle hook.
    void act() {
        if (!machine.scriptDone()) return;
        lastScreen = screenRows(machine.pixels());
        if (done() || machine.milliseconds() > maxMilliseconds) return;
        // A text the game gives a value ends where the value begins, or has
        // a gap for it: both forms are looked for.
        const char* const displayQuestion = "Welche Auflösung| EGA * CGA *2";
        const char* const mouseQuestion = "Mouseposition okay?| Ja *Nein*1";
        const char* const factorQuestion = "Mouse-Faktor:| 1 * 2 *1";
        const char* const strengthQuestion = "Spielstärke?| 1 * 2 * 3 * 4 *2";
        // With a mouse the pointer rests on an option and outweighs a hot letter: click instead.
        if (shows(choiceTitle(displayQuestion))) {
            if (mouse) {
                // The options are the modes' names in every language, so they stand where they stand.
                addClick(ega ? 100 : 180, 100);
            } else {
                choose(tr(displayQuestion), ega ? 0 : 1);
            }
        } else if (shows(choiceTitle(mouseQuestion))) {
            choose(tr(mouseQuestion), mousePositionDenials > 0 ? 1 : 0);
            if (mousePositionDenials > 0) --mousePositionDenials;
        } else if (shows(choiceTitle(factorQuestion))) {
            choose(tr(factorQuestion), 0);
        } else if (showsAny({"Name        Firma"})) {
            enterPlayers();
        } else if (showsAny({"Computer-Reeder?"})) {
            choose(StartUp::computerQuestion(static_cast<int>(players.size())), computers);
        } else if (shows(choiceTitle(strengthQuestion))) {
            choose(tr(strengthQuestion), strength - 1);
        } else if (showsAny({"Computer-Reeder %s", "Computer-Reeder "}) &&
                   showsAny({"Spielstärke %s", "Spielstärke "})) {
            ++summaries;
            confirm();
        } else if (showsAny({"Den Zuschlag erhält\n%s", "    Das Angebot\nwird zurückgezogen."})) {
            ++auctionEnds;
            confirm();
        } else if (showsAny({"Reederquartal %s", "Reederquartal "})) {
            ++quarterNotices;
            confirm();
        } else if (rowStartsWith(1, "Ausgaben") || rowStartsWith(1, "Einnahmen")) {
            ++statements;
            confirm();
        } else if (showsAny({"Sie haben eine Aktien-\ngesellschaft gegründet"})) {
            ++foundings;
            confirm();
        } else if (showsAny({"ist vom Stapel gelaufen."})) {
            ++deliveries;
            confirm();
        } else if (showsAny({"Reeder                     Ausgaben"})) {
            ++forecasts;
            confirm();
        } else if (showsAny({"An die Reeder             Nachricht"})) {
            ++news;
            confirm();
        } else if (showsAny({"main screen\4Vermögen "}) && showsAny({" Mio"})) {
            ++mainScreens;
            const char marker = 0;
            const auto depth = reinterpret_cast<std::uintptr_t>(&marker);
            highestMainScreenStack = std::max(highestMainScreenStack, depth);
            lowestMainScreenStack = std::min(lowestMainScreenStack, depth);
            endTurn();
        } else if (showsAny({"Endstand    Aktienkurse"})) {
            finalBoard = true;
            confirm();
        } else if (showsAny({"Dem Reeder %s\nverliehen am 30. %s. %s"})) {
            certificate = true;
            key("Escape");
        } else if (finalBoard && !certificate) {
            key("x");  // the award's praise, the one screen between the board and the certificate
        } else if (!unknownScreen || !unknownScreen()) {
            addWait(500);  // the title, or a pause: let time pass
        }
    }

    /// The events the bot and its helpers hand the machine.
    void addKey(const std::string& text) { add(ScriptEvent::Kind::Key, text); }
    void addClick(int x, int y, int button = 1) { add(ScriptEvent::Kind::Click, {}, x, y, 0, button); }
    void addMove(int x, int y) { add(ScriptEvent::Kind::Move, {}, x, y); }
    void addPress(int button) { add(ScriptEvent::Kind::Press, {}, 0, 0, 0, button); }
    void addRelease(int button) { add(ScriptEvent::Kind::Release, {}, 0, 0, 0, button); }
    void addWait(int ms) { add(ScriptEvent::Kind::Wait, {}, 0, 0, ms); }
    void key(const std::string& name) { addKey(keyTextOfName(name)); }
    /// A confirmation: a click, or Enter.
    void confirm() {
        if (mouse) {
            addClick(160, 100);
        } else {
            key("Enter");
        }
    }
    /// The point (x, y) chosen as on the main screen: a click, or the keyboard
    /// pointer moved there in steps of 10 and Enter. The keys reach the nearest
    /// point of their grid at or beyond (x, y).
    void pointAt(int x, int y) {
        if (mouse) {
            addClick(x, y);
            return;
        }
        const InputState& in = game.input().state;
        for (int px = in.pointerX; px < x; px += 10) key("6");
        for (int px = in.pointerX; px > x; px -= 10) key("4");
        key("x");
        for (int py = in.pointerY; py < y; py += 10) key("2");
        for (int py = in.pointerY; py > y; py -= 10) key("8");
        key("Enter");
    }

private:
    void add(ScriptEvent::Kind kind, const std::string& keyText = {}, int x = 0, int y = 0, int ms = 0,
             int button = 1) {
        ScriptEvent e;
        e.kind = kind;
        e.key = keyText;
        e.x = x;
        e.y = y;
        e.ms = ms;
        e.button = button;
        machine.add(e);
        if (record != nullptr) record->push_back(e);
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
    /// Option `option` (0-based) of a choice box, by a click or by its hot
    /// letter (typed in lower case, as a player types it).
    void choose(const std::string& description, int option) {
        const ChoiceBoxLayout layout = ChoiceBoxLayout::of(description);
        if (mouse) {
            addClick(layout.frameLeft[static_cast<std::size_t>(option)] + 4 * layout.fieldWidth,
                     8 * layout.optionsRow + 2);
        } else {
            const char hot = layout.hotLetters[static_cast<std::size_t>(option)];
            addKey(std::string(1, hot >= 'A' && hot <= 'Z' ? static_cast<char>(hot - 'A' + 'a') : hot));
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
};

}  // namespace sevantik::testing
