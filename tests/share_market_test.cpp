// SPDX-License-Identifier: GPL-3.0-or-later
// The share market: the trade rule, and the screen played by mouse and by keys.
#include "markets/share_market.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/screens.h"
#include "game_fixture.h"
#include "language_scope.h"
#include "screen/number_text.h"

namespace sevantik {
namespace {

using testing::GameFixture;

// Both are compared for equality with the recorded tones: the low tone is counted once per change
// of mode, and the click is the last tone heard before the market is left.
constexpr double kClickHz = 2000, kLowToneHz = 333;

TEST(ShareMarket, TradeRule) {
    using M = ShareMarket;
    // Shares cost 50, those of company 5 cost 180, and each company has 1,000,000 of them. What is
    // for sale is that total less all holdings: player 1 starts with 100,000 of company 1, which
    // leaves 900,000. A quantity of 0 succeeds without changing anything, while a negative one is
    // refused in both modes, since it would otherwise turn a sale into a purchase.
    const struct {
        const char* what;
        int company, mode;
        double quantity, cash;
        bool done;
        double held, cashAfter;
    } cases[] = {
        {"20,000 at 50 take the cash to 0", 2, M::kBuy, 20000, 1e6, true, 20000, 0},
        {"one share more is refused", 2, M::kBuy, 20001, 1e6, false, 0, 1e6},
        {"the 900,000 the companies do not hold", 1, M::kBuy, 900000, 1e9, true, 1e6, 1e9 - 45e6},
        {"900,001 whatever the cash", 1, M::kBuy, 900001, 1e9, false, 100000, 1e9},
        {"another holder's shares are not for sale", 3, M::kBuy, 500001, 1e9, false, 0, 1e9},
        {"all of the shipyard company", 5, M::kBuy, 1e6, 180e6, true, 1e6, 0},
        {"selling more than held", 1, M::kSell, 100001, 1e6, false, 100000, 1e6},
        {"selling the whole holding", 1, M::kSell, 100000, 1e6, true, 0, 6e6},
        {"buying nothing", 2, M::kBuy, 0, 1e6, true, 0, 1e6},
        {"selling nothing", 2, M::kSell, 0, 1e6, true, 0, 1e6},
        {"a negative purchase", 1, M::kBuy, -10, 1e6, false, 100000, 1e6},
        {"a negative purchase without cash", 1, M::kBuy, -1000, 0, false, 100000, 0},
        {"a negative sale", 1, M::kSell, -10, 1e6, false, 100000, 1e6},
        {"a negative sale of shares not held", 2, M::kSell, -1, 1e6, false, 0, 1e6},
    };
    for (const auto& c : cases) {
        // A new game for each case keeps one trade from changing the holdings the next one starts
        // with.
        GameFixture f(2);
        GameState& s = f.game.state;
        s.players[2].sharesHeld[3] = 400000;  // with company 3's own 100,000: 500,000 left
        s.players[1].cash = c.cash;
        // This copy is taken after the setup above, so the comparison below sees only what the
        // trade itself changed.
        const auto before = s.players;
        EXPECT_EQ(ShareMarket::trade(s, 1, c.company, c.mode, c.quantity), c.done) << c.what;
        EXPECT_DOUBLE_EQ(s.players[1].sharesHeld[c.company], c.held) << c.what;
        EXPECT_DOUBLE_EQ(s.players[1].cash, c.cashAfter) << c.what;
        for (int p = 1; p <= kCompanySlots; ++p) {
            EXPECT_EQ(s.players[p].sharePrice, before[p].sharePrice) << c.what;
            // Player 1's holdings are meant to change and were checked above; the other slots must
            // keep theirs, and a trade must not move any price.
            if (p != 1) {
                EXPECT_EQ(s.players[p].sharesHeld, before[p].sharesHeld) << c.what;
            }
        }
    }
}

/// Icon 2 from the main screen on, run through the transfer table until the main screen comes back.
struct ShareVisit : GameFixture {
    // Only queues the input that opens the market; nothing runs until enter(). A test adds its own
    // input behind it, so the order of the helper calls is the order of play. mouseY already has
    // its initial value here, because member initialisers run before the constructor body.
    explicit ShareVisit(DisplayMode mode = DisplayMode::Ega, bool mouse = true) : GameFixture(1, mode, mouse) {
        if (mouse) {
            t.machine.addClick(kX, mouseY);
        } else {
            // The keyboard pointer from (160, 100) to (120, 70).
            keys({"4", "4", "4", "4", "x", "8", "8", "8", "Enter"});
        }
    }
    Transfer enter() {
        // The market may name itself as the next screen, as it does to be drawn anew after a
        // trade, so it is run until it names another. If the input runs out first, ScriptFinished
        // leaves through here and the screen stays as it was at that moment, which is what the
        // tests expecting that exception then look at.
        Transfer next = runScreen(game, {ScreenId::MainScreen});
        while (next.to == ScreenId::ShareMarket) next = runScreen(game, next);
        return next;
    }
    /// The marker `lines` down (up when negative) and the line confirmed.
    void choose(int lines) {
        // The steps count from wherever the marker stands, and after a trade that is the first
        // company again. choose(0) therefore confirms the first company, and choose(4) takes the
        // fifth.
        for (int i = 0; i < std::abs(lines); ++i) {
            if (game.pointer().mousePresent()) {
                // mouseY is kept between calls, so that each further move differs from the last
                // position by one pixel in the wanted direction.
                mouseY += lines < 0 ? -1 : 1;
                t.machine.addMove(kX, mouseY);
            } else {
                keys({lines < 0 ? "8" : "2"});
            }
        }
        if (game.pointer().mousePresent()) {
            t.machine.addClick(kX, mouseY);
        } else {
            keys({"Enter"});
        }
    }
    /// The mode choice by mouse: h a right press held past the pause, q a
    /// quick right click, l a quick left click, L a held left press.
    void buttons(const std::string& presses) {
        for (char c : presses) {
            const int button = c == 'h' || c == 'q' ? 2 : 1;
            // A click is a single event, over before the game can look at the button. Press and
            // release are queued separately, so the game gets to see the button down.
            if (c == 'q' || c == 'l') {
                t.machine.addClick(kX, mouseY, button);
            } else {
                t.machine.addPress(button);
                t.machine.addRelease(button);
            }
        }
    }
    // Pass false for enter when the entry ends by itself at its sixth character, or when more
    // input is to come in the middle of it.
    void quantity(const std::string& typed, bool enter = true) {
        t.machine.addKeys(typed);
        if (enter) keys({"Enter"});
    }
    int tones(double hertz) const {
        int n = 0;
        for (const auto& tone : t.machine.tones()) n += tone.hertz == hertz;
        return n;
    }
    /// Every change of the mode shown while the market waits.
    void recordModes() {
        // The hook looks at nine cells of row 15 and ignores whatever is neither of the two words,
        // such as the blank row before a company is chosen. A word is stored only when it differs
        // from the last one, so repeated waits add nothing.
        t.machine.setIdleHook([this] {
            const std::string shown = t.text(23, 15, 9);
            if (shown != " kaufen  " && shown != "verkaufen") return;
            if (modes.empty() || modes.back() != shown) modes.push_back(shown);
        });
    }
    Player& player() { return game.state.players[1]; }
    /// The holdings column in the row of company c.
    std::string holding(int c) const { return t.text(31, 18 + c, 7); }
    /// The cash figure and its unit, without the blanks after them.
    std::string cash() const {
        std::string shown = t.text(22, 4, 19);
        // If all cells are blank, find_last_not_of gives npos, and npos + 1 wraps to 0, which
        // leaves an empty string.
        return shown.erase(shown.find_last_not_of(' ') + 1);
    }

    static constexpr int kX = 118;
    int mouseY = 50;
    std::vector<std::string> modes;
};

TEST(ShareMarket, LayoutAtTheStart) {
    for (auto mode : {DisplayMode::Ega, DisplayMode::Cga}) {
        ShareVisit f(mode);
        // Only the opening input is queued, so the script runs out while the market waits for a
        // company, and the finished layout can be read.
        EXPECT_THROW(f.enter(), ScriptFinished);
        EXPECT_EQ(f.t.text(12, 1, 11), "Aktienmarkt");
        EXPECT_EQ(f.t.text(10, 3, 19), "Reeder      Reeder1");
        EXPECT_EQ(f.t.text(10, 4, 19), "Kontostand   1  Mio");
        // The literal is split after \xaf because F is a hex digit and would be read as part of
        // the escape.
        const std::string menu[] = {"\xaf" "Firma1        Reeder1", " Worldline     Dr.Watson",
                                    " White Star    Dr.Jekyll",       " Transocean    Mr.Hyde",
                                    " Stahlbau AG   Der Boss",        " Hauptmenu"};
        for (int line = 1; line <= 6; ++line)
            EXPECT_EQ(f.t.text(11, 6 + line, menu[line - 1].size()), menu[line - 1]) << line;
        EXPECT_EQ(f.t.text(1, 17, 37), "SEVANTIK    3/87  4/87  1/88   ANZAHL");
        // The older prices are 0 at the start and are written, not left as dashes.
        const char* table[] = {"Firma1         0     0    50   100000", "Worldline      0     0    50        0",
                               "White Star     0     0    50        0", "Transocean     0     0    50        0",
                               "Stahlbau AG    0     0   180        0"};
        // Company c stands in row 18 + c, below the heading in row 17, while the table counts from
        // 0.
        for (int c = 1; c <= 5; ++c) EXPECT_EQ(f.t.text(1, 18 + c, 37), table[c - 1]) << c;
        // Icon 2 as the main screen cut it, on the cleared screen.
        testing::TestConsole picture(mode);
        picture.screen().putBlock(0, 0, f.game.blocks().mainPicture, PutMode::Overwrite);
        // The icon is 54 by 63 pixels, cut from (92, 24) and shown at (8, 40). Counting the
        // differences gives one failure with a number instead of up to 3402 separate ones.
        int differing = 0;
        for (int dy = 0; dy <= 62; ++dy)
            for (int dx = 0; dx <= 53; ++dx) differing += f.t.pixel(8 + dx, 40 + dy) != picture.pixel(92 + dx, 24 + dy);
        EXPECT_EQ(differing, 0);
    }
}

TEST(ShareMarket, MarkerStopsAtTheEndsByKeys) {
    ShareVisit f(DisplayMode::Cga, false);
    std::vector<int> path;
    bool oneMarker = true;
    f.t.machine.setIdleHook([&] {
        // The hook also runs while the main screen is up, where there is no marker to find.
        if (f.t.text(12, 1, 11) != "Aktienmarkt") return;
        std::vector<int> lines;
        for (int line = 1; line <= 6; ++line)
            if (f.t.text(11, 6 + line, 1) == "\xaf") lines.push_back(line);
        // Once two markers or none have been seen, this stays false to the end, so a marker left
        // behind for a single wait is still noticed.
        oneMarker = oneMarker && lines.size() == 1;
        if (!lines.empty() && (path.empty() || path.back() != lines[0])) path.push_back(lines[0]);
    });
    f.keys({"8", "Up"});
    for (int i = 0; i < 6; ++i) f.keys({i % 2 ? "2" : "Down"});  // one past "Hauptmenu"
    f.choose(-1);
    EXPECT_THROW(f.enter(), ScriptFinished);
    EXPECT_EQ(path, (std::vector<int>{1, 2, 3, 4, 5, 6, 5}));
    EXPECT_TRUE(oneMarker);
    // The first Enter at line 6 would have left; the second took line 5 and waits for the mode.
    EXPECT_EQ(f.t.text(23, 15, 9), " kaufen  ");
}

TEST(ShareMarket, ModeAndQuantityByKeys) {
    // At a price of 50, ten shares move the cash by 500. The cash is shown in millions with the
    // decimals cut after two places, not rounded: 999,500 gives .99 and 1,000,500 gives 1.
    const struct {
        const char* what;
        std::vector<const char*> modeKeys;
        const char* typed;
        int switches;
        double held, cash;
        const char* cashShown;
    } cases[] = {
        {"Enter buys", {"Enter"}, "10", 0, 100010, 999500, " .99  Mio"},
        {"Backspace switches to selling", {"Backspace", "Enter"}, "10", 1, 99990, 1000500, " 1  Mio"},
        {"and back to buying", {"Backspace", "Backspace", "Enter"}, "10", 2, 100010, 999500, " .99  Mio"},
        {"other keys do nothing", {"x", "Up", "Backspace", "Enter"}, "10", 1, 99990, 1000500, " 1  Mio"},
        {"the whole cash", {"Enter"}, "20000", 0, 120000, 0, " 0  Mio"},
        {"a share more than the cash pays", {"Enter"}, "20001", 0, 100000, 1e6, " 1  Mio"},
        {"a negative sale", {"Backspace", "Enter"}, "-10", 1, 100000, 1e6, " 1  Mio"},
        {"a negative purchase", {"Enter"}, "-10", 0, 100000, 1e6, " 1  Mio"},
        {"letters", {"Backspace", "Enter"}, "abc", 1, 100000, 1e6, " 1  Mio"},
        {"an empty entry", {"Enter"}, "", 0, 100000, 1e6, " 1  Mio"},
    };
    for (const auto& c : cases) {
        ShareVisit f(DisplayMode::Cga, false);
        f.recordModes();
        f.choose(0);
        for (const char* k : c.modeKeys) f.keys({k});
        f.quantity(c.typed);
        EXPECT_THROW(f.enter(), ScriptFinished);
        EXPECT_DOUBLE_EQ(f.player().sharesHeld[1], c.held) << c.what;
        EXPECT_DOUBLE_EQ(f.player().cash, c.cash) << c.what;
        // Each switch sounds one low tone, and a key that is neither Backspace nor Enter must
        // sound none.
        EXPECT_EQ(f.tones(kLowToneHz), c.switches) << c.what;
        // The list starts with the buying mode shown first, hence one entry more than there were
        // switches.
        EXPECT_EQ(static_cast<int>(f.modes.size()), c.switches + 1) << c.what;
        // Taken or refused, the screen is drawn anew with the marker on the first company.
        EXPECT_EQ(f.t.text(2, 15, 30), std::string(30, ' ')) << c.what;
        EXPECT_EQ(f.t.text(11, 7, 2), "\xaf" "F") << c.what;
        // Seven places match the width of the holdings column, so 99990 is compared with two
        // blanks in front.
        EXPECT_EQ(f.holding(1), patternText("#######", c.held)) << c.what;
        EXPECT_EQ(f.cash(), c.cashShown) << c.what;
    }
}

TEST(ShareMarket, ModeByMouse) {
    // The letters in presses are those that buttons() takes. Ten shares are traded each time, so
    // the holding alone tells which mode was confirmed: 100,010 after buying, 99,990 after
    // selling.
    const struct {
        const char* what;
        const char* presses;
        std::vector<std::string> modes;
        double held;
    } cases[] = {
        {"a left click buys", "l", {" kaufen  "}, 100010},
        {"a held left button buys", "L", {" kaufen  "}, 100010},
        {"the right button switches", "hl", {" kaufen  ", "verkaufen"}, 99990},
        {"and back", "hhl", {" kaufen  ", "verkaufen", " kaufen  "}, 100010},
        // However short the click, the right button switches; only the left confirms.
        {"a quick right click switches too", "ql", {" kaufen  ", "verkaufen"}, 99990},
        {"also after a switch", "hql", {" kaufen  ", "verkaufen", " kaufen  "}, 100010},
    };
    for (const auto& c : cases) {
        ShareVisit f;
        f.recordModes();
        f.choose(0);
        f.buttons(c.presses);
        f.quantity("10");
        EXPECT_THROW(f.enter(), ScriptFinished);
        EXPECT_EQ(f.modes, c.modes) << c.what;
        // The first mode appears without a tone; each later entry stands for one switch.
        EXPECT_EQ(f.tones(kLowToneHz), static_cast<int>(c.modes.size()) - 1) << c.what;
        EXPECT_DOUBLE_EQ(f.player().sharesHeld[1], c.held) << c.what;
        EXPECT_EQ(f.t.text(2, 15, 8), "        ") << c.what;  // rebuilt, waiting for a company
    }
}

TEST(ShareMarket, SaleAndPurchaseByMouse) {
    ShareVisit f;
    Player& p = f.player();
    f.choose(0);
    f.buttons("hl");
    // Selling all 100,000 at 50 brings in 5,000,000. No Enter is queued, as it would be left over
    // for the company list that follows.
    f.quantity("100000", false);  // the sixth character ends the entry
    // Down to the shipyard company; a stray click while typing picks nothing.
    f.choose(4);
    f.buttons("l");
    f.quantity("10", false);
    // The click falls between "10" and "00". The entry must go on past it and yield 1000, not end
    // at 10 or choose a company.
    f.t.machine.addClick(ShareVisit::kX, f.mouseY);
    f.quantity("00");
    f.t.machine.addWait(200);
    // Held on "Hauptmenu": the main screen comes only after the button is up.
    for (int i = 0; i < 5; ++i) f.t.machine.addMove(ShareVisit::kX, ++f.mouseY);
    f.t.machine.addPress();
    f.t.machine.addWait(300);
    f.t.machine.addRelease();
    EXPECT_EQ(f.enter().to, ScreenId::MainScreen);
    // An empty script shows that the release was consumed too. Had the market closed on the press,
    // the wait and the release would still be queued.
    EXPECT_TRUE(f.t.machine.scriptDone());
    EXPECT_EQ(f.t.machine.tones().back().hertz, kClickHz);
    EXPECT_DOUBLE_EQ(p.sharesHeld[1], 0);
    EXPECT_DOUBLE_EQ(p.sharesHeld[5], 1000);
    // 1000 shares of company 5 at 180 cost 180,000, which leaves 5,820,000, shown as 5.82.
    EXPECT_DOUBLE_EQ(p.cash, 1e6 + 5e6 - 180000);
    // enter() returns before the main screen is run again, so the market's last picture can still
    // be read here.
    EXPECT_EQ(f.holding(1), "      0");
    EXPECT_EQ(f.holding(5), "   1000");
    EXPECT_EQ(f.cash(), " 5.82  Mio");
    EXPECT_EQ(f.t.text(11, 12, 2), "\xafH");
}

TEST(ShareMarket, PurchaseAndSaleByKeys) {
    ShareVisit f(DisplayMode::Ega, false);
    Player& p = f.player();
    f.choose(1);  // Worldline
    f.keys({"Enter"});
    f.quantity("1000");
    // The purchase put the marker back on the first company, so one step down is needed again to
    // reach the same line.
    f.choose(1);
    f.keys({"Backspace", "Enter"});
    f.quantity("400");
    // Five steps from the first company lead to "Hauptmenu", and Enter there leaves the market.
    f.choose(5);
    EXPECT_EQ(f.enter().to, ScreenId::MainScreen);
    EXPECT_TRUE(f.t.machine.scriptDone());
    EXPECT_EQ(f.t.machine.tones().back().hertz, kClickHz);
    EXPECT_DOUBLE_EQ(p.sharesHeld[2], 600);
    // Buying 1000 at 50 costs 50,000 and selling 400 brings back 20,000, so 970,000 is left and
    // shown as .97.
    EXPECT_DOUBLE_EQ(p.cash, 1e6 - 50000 + 20000);
    EXPECT_EQ(f.holding(2), "    600");
    EXPECT_EQ(f.cash(), " .97  Mio");
}

// The English words take the same nine cells, each blanking the other, and
// the entry's label ends where its dashes begin.
TEST(ShareMarket, ASaleInEnglish) {
    // Declared before the fixture, so the language is set before the game is built and the scope
    // ends only after the fixture is gone.
    testing::LanguageScope english("en");
    ShareVisit f(DisplayMode::Cga, false);
    std::vector<std::string> modes, labels;
    f.t.machine.setIdleHook([&] {
        const std::string shown = f.t.text(23, 15, 9);
        if (shown != "   buy   " && shown != "  sell   ") return;
        if (modes.empty() || modes.back() != shown) modes.push_back(shown);
        // Column 10 is blank until the entry field appears, so labels are gathered only while a
        // quantity is being asked for.
        if (f.t.text(10, 15, 1) != " ") labels.push_back(f.t.text(2, 15, 14));
    });
    f.choose(0);
    // An odd number of switches ends on selling, and going round more than once shows that neither
    // word leaves letters of the other behind.
    f.keys({"Backspace", "Backspace", "Backspace", "Enter"});
    f.quantity("10");
    EXPECT_THROW(f.enter(), ScriptFinished);
    EXPECT_EQ(modes, (std::vector<std::string>{"   buy   ", "  sell   ", "   buy   ", "  sell   "}));
    ASSERT_FALSE(labels.empty());
    // The label takes columns 2 to 9, the block follows in column 10 and the dashes in 11 to 15.
    // The front entry is the field before anything was typed, with six places open.
    EXPECT_EQ(labels.front(), "Shares :\xdb-----");
    EXPECT_DOUBLE_EQ(f.player().sharesHeld[1], 99990);
    EXPECT_EQ(f.t.text(10, 3, 19), "Shipowner   Reeder1");
    EXPECT_EQ(f.t.text(10, 4, 11), "Cash       ");
    EXPECT_EQ(f.t.text(22, 4, 30).find("  Mio"), std::string::npos) << f.t.text(22, 4, 30);  // one blank before the unit
    EXPECT_EQ(f.t.text(12, 11, 22), "Steelworks    The Boss");
    EXPECT_EQ(f.t.text(1, 17, 37), "COMPANY    Q3/87 Q4/87 Q1/88   SHARES");
    EXPECT_EQ(f.t.text(11, 12, 10), " Main menu");
}

}  // namespace
}  // namespace sevantik
