// F1's help fits the framed window it is shown in, on every screen.
#include "app/help_texts.h"

#include <gtest/gtest.h>

#include <sstream>

#include "language_scope.h"

namespace sevantik {
namespace {

/// Every help page in the language set: 12 lines of 34 at most, the full screen's keys among them.
void expectEveryHelpFitsItsWindow(const std::string& code) {
    std::vector<std::string> texts{startUpHelp()};
    for (int s = 0; s <= static_cast<int>(ScreenId::Stop); ++s) texts.push_back(helpText(static_cast<ScreenId>(s)));
    for (const std::string& text : texts) {
        std::istringstream lines(text);
        int count = 0;
        for (std::string line; std::getline(lines, line);) {
            ++count;
            EXPECT_LE(line.size(), 34u) << code << ": " << line;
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
    EXPECT_NE(startUpHelp().find("Computer-Reeder"), std::string::npos);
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
    EXPECT_NE(startUpHelp().find("schlie\xe1t"), std::string::npos);
}

// A translation can be too long for the window only by its lines: the
// catalogs' check sees each text's width, not how many lines it has.
TEST(HelpTexts, EveryLanguagesHelpFitsItsWindow) {
    for (const std::string& code : languages()) {
        testing::LanguageScope in(code);
        expectEveryHelpFitsItsWindow(code);
    }
}

}  // namespace
}  // namespace sevantik
