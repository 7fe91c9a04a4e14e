// SPDX-License-Identifier: GPL-3.0-or-later
// F1's help fits the framed window it is shown in, on every screen and at
// every question of the start-up, and it follows the question on the screen.
#include "app/help_texts.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "app/continue_question.h"
#include "app/notice_painter.h"
#include "app/screens.h"
#include "game/start_up.h"
#include "language_scope.h"
#include "platform/headless_machine.h"
#include "screen/screen_text.h"
#include "texts/catalog.h"

namespace sevantik {
namespace {

constexpr StartUpStep kSteps[] = {StartUpStep::DisplayMode, StartUpStep::MousePosition, StartUpStep::MouseFactor,
                                  StartUpStep::Title,       StartUpStep::Entry,         StartUpStep::Computers,
                                  StartUpStep::Strength};

/// Every help page in the language set: 12 lines of 34 at most, the full
/// screen's keys among them; a translation's lines keep clear of the frame, 32.
void expectEveryHelpFitsItsWindow(const std::string& code) {
    const std::size_t widest = code == kGerman ? 34 : 32;
    std::vector<std::string> texts{continueHelp()};
    for (StartUpStep step : kSteps) texts.push_back(helpText(step));
    for (int s = 0; s <= static_cast<int>(ScreenId::Stop); ++s) texts.push_back(helpText(static_cast<ScreenId>(s)));
    for (const std::string& text : texts) {
        std::istringstream lines(text);
        int count = 0;
        for (std::string line; std::getline(lines, line);) {
            ++count;
            EXPECT_LE(line.size(), widest) << code << ": " << line;
        }
        EXPECT_LE(count, 12) << code << ": " << text;
        EXPECT_NE(text.find("F11"), std::string::npos) << code << ": " << text;
    }
}

TEST(HelpTexts, EveryScreensHelpFitsItsWindow) {
    expectEveryHelpFitsItsWindow(language());
    // The auction and the computer's summary have help of their own.
    EXPECT_NE(helpText(ScreenId::ShipAuction).find("Computer-Reeder"), std::string::npos);
    EXPECT_NE(helpText(ScreenId::ComputerSummary).find("Computer-Reeder"), std::string::npos);
    // The summary's route table names the ship types by two letters: its help spells them out.
    EXPECT_NE(helpText(ScreenId::ComputerSummary)
                  .find("GF Gro\xe1"
                        "es Frachtschiff,"),
              std::string::npos);
    EXPECT_NE(helpText(ScreenId::ComputerSummary).find("Fracht: unter Frachtvertrag."), std::string::npos);
    // The umlauts came through in the code page.
    EXPECT_NE(helpText(ScreenId::RouteScreen)
                  .find("n\x84"
                        "chsten"),
              std::string::npos);
    EXPECT_NE(helpText(StartUpStep::Entry).find("schlie\xe1t"), std::string::npos);
}

// A translation can be too long for the window only by its lines: the
// catalogs' check sees each text's width, not how many lines it has.
TEST(HelpTexts, EveryLanguagesHelpFitsItsWindow) {
    for (const std::string& code : languages()) {
        testing::LanguageScope in(code);
        expectEveryHelpFitsItsWindow(code);
    }
}

// F1's help ends in how to close it; a notice, in how to go on: in German
// both as they always were.
TEST(HelpTexts, TheHelpSaysItClosesANoticeThatTheGameGoesOn) {
    const auto shows = [](bool help, const std::string& text) {
        Machine::Pixels pixels{};
        paintNotice(pixels, DisplayMode::Ega, "Text\n", help);
        for (const std::string& row : screenRows(pixels)) {
            if (row.find(text) != std::string::npos) return true;
        }
        return false;
    };
    const struct {
        const char* language;
        const char* help;
        const char* notice;
    } cases[] = {
        {"de", "Weiter mit Taste oder Klick", "Weiter mit Taste oder Klick"},
        {"en", "A key or click closes the help", "Press a key or click to go on"},
    };
    for (const auto& c : cases) {
        testing::LanguageScope scope(c.language);
        EXPECT_TRUE(shows(true, c.help)) << c.language;
        EXPECT_TRUE(shows(false, c.notice)) << c.language;
        if (std::string(c.help) != c.notice) {
            EXPECT_FALSE(shows(false, c.help)) << c.language;
        }
    }
}

/// A headless machine that keeps what F1 would show, as a window does.
class HelpMachine : public HeadlessMachine {
public:
    HelpMachine() : HeadlessMachine({}, true) {}
    void setHelp(const std::string& text) override { help = text; }
    std::string help;

    /// F1, then a click on option `option` (0-based) of the choice box `description`.
    void answer(const std::string& description, int option) {
        addKey(keyTextOfName("F1"));
        const ChoiceBoxLayout box = ChoiceBoxLayout::of(description);
        const int x = box.frameLeft[static_cast<std::size_t>(option)] + 4 * box.fieldWidth;
        addClick(x, 8 * box.optionsRow + 2);
    }
};

/// Which step of the start-up the screen shows; the title shows no text.
std::optional<StartUpStep> stepShown(const std::vector<std::string>& rows) {
    std::string screen;
    for (const std::string& row : rows) screen += row + '\n';
    const std::pair<const char*, StartUpStep> marks[] = {
        {"Welche Aufl", StartUpStep::DisplayMode},    {"Mouseposition okay?", StartUpStep::MousePosition},
        {"Mouse-Faktor:", StartUpStep::MouseFactor},  {"Name        Firma", StartUpStep::Entry},
        {"Computer-Reeder?", StartUpStep::Computers}, {"Spielst\x84rke?", StartUpStep::Strength},
    };
    for (const auto& [mark, step] : marks)
        if (screen.find(mark) != std::string::npos) return step;
    return std::nullopt;
}

// F1 at each question of the start-up, answered with the mouse as a player
// would: the help says what that question is for, and no two say the same.
TEST(HelpTexts, TheHelpFollowsTheStartUpsQuestions) {
    HelpMachine machine;
    Console console(machine);
    UniformRandom random(0);
    Game game(console, random, 5);
    machine.answer(tr("Welche Auflösung| EGA * CGA *2"), 0);
    machine.answer(tr("Mouseposition okay?| Ja *Nein*1"), 1);
    machine.answer(tr("Mouse-Faktor:| 1 * 2 *1"), 1);
    machine.answer(tr("Mouseposition okay?| Ja *Nein*1"), 0);
    machine.addKey(keyTextOfName("F1"));
    machine.addWait(11000);
    machine.addKey(keyTextOfName("F1"));
    for (const char* key : {"A", "Enter", "R", "Enter", "Enter", "Enter", "Enter", "Enter", "Enter", "Enter", "1", "x"})
        machine.addKey(keyTextOfName(key));
    machine.answer(StartUp::computerQuestion(1), 1);
    machine.answer(tr("Spielstärke?| 1 * 2 * 3 * 4 *2"), 1);

    std::map<StartUpStep, std::set<std::string>> helps;
    bool begun = false, entered = false;
    std::string last;
    machine.setIdleHook([&] {
        const std::optional<StartUpStep> step = stepShown(screenRows(machine.pixels()));
        begun = begun || step.has_value();
        entered = entered || step == StartUpStep::Entry;
        if (step) {
            helps[*step].insert(machine.help);
        } else if (begun && !entered) {
            helps[StartUpStep::Title].insert(machine.help);
        }
        last = machine.help;
    });
    EXPECT_THROW(play(game), ScriptFinished);
    EXPECT_EQ(game.input().state.mouseFactor, 2);
    EXPECT_EQ(game.state.computerCount, 1);
    EXPECT_EQ(game.state.computerStrength[2], 2);
    std::set<std::string> distinct;
    for (StartUpStep step : kSteps) {
        SCOPED_TRACE(static_cast<int>(step));
        EXPECT_EQ(helps[step], std::set<std::string>{helpText(step)});
        distinct.insert(helpText(step));
    }
    EXPECT_EQ(distinct.size(), std::size(kSteps));
    // After the start-up the help is the screens' again.
    EXPECT_EQ(last, helpText(ScreenId::QuarterNotice));
}

TEST(HelpTexts, TheContinueQuestionHasAHelpOfItsOwn) {
    HelpMachine machine;
    machine.answer(tr("Letztes Spiel fortsetzen?| Ja *Nein*1"), 0);
    std::string shown;
    machine.setIdleHook([&] {
        const auto rows = screenRows(machine.pixels());
        for (const std::string& row : rows)
            if (row.find("fortsetzen?") != std::string::npos) shown = machine.help;
    });
    EXPECT_TRUE(askToContinue(machine));
    EXPECT_EQ(shown, continueHelp());
    EXPECT_NE(shown.find("Nein hebt es als"), std::string::npos);
}

}  // namespace
}  // namespace sevantik
