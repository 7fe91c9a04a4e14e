// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/choice_box.h"

#include <gtest/gtest.h>

#include "platform/script.h"
#include "test_console.h"

namespace sevantik {
namespace {

using testing::TestConsole;

constexpr const char* kMode = "Welche Aufl\x94sung| EGA * CGA *2";
constexpr const char* kPosition = "Mouseposition okay?| Ja *Nein*1";
constexpr const char* kFactor = "Mouse-Faktor:| 1 * 2 *1";

struct GeometryCase {
    const char* description;
    int width, left, x1, y1, xR, boxBottom, L, k, P0, P1;
};

TEST(ChoiceBoxLayout, WorkedGeometry) {
    const GeometryCase cases[] = {
        {kMode, 18, 11, 72, 72, 232, 112, 7, 15, 88, 160},
        {kPosition, 21, 10, 64, 72, 248, 112, 6, 16, 96, 160},
        {kFactor, 15, 12, 80, 72, 216, 112, 5, 16, 96, 152},
    };
    for (const auto& c : cases) {
        const auto b = ChoiceBoxLayout::of(c.description);
        EXPECT_EQ(b.width, c.width) << c.description;
        EXPECT_EQ(b.left, c.left) << c.description;
        EXPECT_EQ(b.x1, c.x1);
        EXPECT_EQ(b.y1, c.y1);
        EXPECT_EQ(b.xR, c.xR);
        EXPECT_EQ(b.yB + 24, c.boxBottom);
        EXPECT_EQ(b.fieldWidth, c.L);
        EXPECT_EQ(b.textColumn[0] + 1, c.k);
        EXPECT_EQ(b.frameLeft[0], c.P0);
        EXPECT_EQ(b.frameLeft[1], c.P1);
    }
    const auto noTitle = ChoiceBoxLayout::of(" A * B * C *1");
    EXPECT_TRUE(noTitle.titles.empty());
    EXPECT_EQ(noTitle.top, 11);
    EXPECT_EQ(noTitle.optionsRow, 11);
    EXPECT_EQ(noTitle.y1, 72);
    EXPECT_EQ(noTitle.yB + 24, 104);
}

// A box run on a picture, with its result and what it showed while it waited.
struct BoxRun {
    explicit BoxRun(DisplayMode mode = DisplayMode::Ega, bool mouse = true) : t(mode, mouse) {
        t.input().mouse.reset();
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 320; ++x) t.screen().setPixel(x, y, (x / 5 + y / 3) % 16);
        }
        before = t.machine.pixels();
        t.machine.setIdleHook([this] {
            if (shown.empty()) shown = screenRows(t.machine.pixels());
        });
    }
    void keys(std::initializer_list<const char*> names) {
        for (const char* n : names) t.machine.addKey(keyTextOfName(n));
    }
    int run(const char* description) { return ChoiceBox(t.console).run(description); }
    TestConsole t;
    Machine::Pixels before;
    std::vector<std::string> shown;  // the screen at the first wait
};

TEST(ChoiceBox, DrawsTheWorkedLayoutAndRestoresTheScreen) {
    for (auto mode : {DisplayMode::Ega, DisplayMode::Cga}) {
        BoxRun r(mode);
        r.keys({"Enter"});
        EXPECT_EQ(r.run(kMode), 2);
        ASSERT_EQ(r.shown.size(), 25u);
        EXPECT_EQ(r.shown[10].substr(11, 16), "Welche Aufl\x94sung");  // row 11, column 12
        EXPECT_EQ(r.shown[12].substr(12, 5), " EGA ");                 // row 13, column 13
        EXPECT_EQ(r.shown[12].substr(21, 5), " CGA ");                 // column 22
        EXPECT_EQ(r.t.machine.pixels(), r.before);
    }
}

TEST(ChoiceBox, HotLettersAreInTheirColourAndTheDefaultIsHighlighted) {
    BoxRun r;
    int hotInk = -1, frame = -1, highlightInk = -1;
    r.t.machine.setIdleHook([&] {
        if (hotInk >= 0) return;
        for (int x = 104; x < 112; ++x) {  // the "E" at row 13, column 14
            for (int y = 96; y < 104; ++y) hotInk = std::max(hotInk, r.t.pixel(x, y));
        }
        frame = r.t.pixel(88, 94);          // P0, y - 2 of the first option
        highlightInk = r.t.pixel(160, 94);  // the second option is the default
    });
    r.keys({"Enter"});
    r.run(kMode);
    EXPECT_EQ(hotInk, 12);
    EXPECT_EQ(frame, 15);
    EXPECT_EQ(highlightInk, 12);
}

struct ChoiceCase {
    const char* description;
    std::vector<const char*> keys;
    int result;
};

TEST(ChoiceBox, KeysAndHotLetters) {
    const ChoiceCase cases[] = {
        {kMode, {"Enter"}, 2},
        {kMode, {"Space"}, 2},
        {kMode, {"Left", "Enter"}, 1},
        {kMode, {"Left", "Left", "Left", "Enter"}, 1},  // clamped, no wrap
        {kMode, {"Right", "Right", "Enter"}, 2},
        {kMode, {"4", "6", "Enter"}, 2},
        {kMode, {"a", "Enter"}, 1},
        {kMode, {"k", "Enter"}, 1},
        {kMode, {"e"}, 1},
        {kMode, {"c"}, 2},
        {kMode, {"C"}, 2},
        {kMode, {"x", "Up", "Enter"}, 2},
        {kPosition, {"n"}, 2},
        {kFactor, {"2"}, 2},
        {kFactor, {"Right", "Space"}, 2},
        {" Alpha * Delta * Omega *1", {"d"}, 3},  // the hot letter D selects, then moves right
        {" 1 * 2 * 3 * 4 *2", {"4"}, 4},           // a digit that numbers an option only chooses it
        {" 4 * 5 * 6 *2", {"6"}, 3},
    };
    for (const auto& c : cases) {
        BoxRun r(DisplayMode::Cga, false);
        for (const char* k : c.keys) r.keys({k});
        EXPECT_EQ(r.run(c.description), c.result) << c.description << " " << c.keys.front();
        EXPECT_TRUE(r.t.machine.scriptDone()) << c.description;
        EXPECT_EQ(r.t.machine.pixels(), r.before);
    }
}

TEST(ChoiceBox, PointerChoosesWhenMovedOrClicked) {
    {
        BoxRun r;
        r.t.machine.addClick(100, 100);  // inside " EGA "
        EXPECT_EQ(r.run(kMode), 1);
    }
    {
        BoxRun r;
        r.t.machine.addMove(170, 100);  // moved onto " CGA ", then the hot letter of the other
        r.keys({"e"});
        EXPECT_EQ(r.run(kMode), 1);
    }
    {
        BoxRun r;
        r.t.machine.addMove(100, 100);
        r.keys({"Right", "Enter"});  // the arrow moves on from where the pointer put the highlight
        EXPECT_EQ(r.run(kMode), 2);
    }
    {
        BoxRun r;
        r.t.machine.addMove(100, 100);  // resting on " EGA " highlights it, Enter takes it
        r.keys({"Enter"});
        EXPECT_EQ(r.run(kMode), 1);
    }
    {
        BoxRun r;
        r.t.machine.addClick(100, 120);  // below the band: nothing
        r.keys({"Enter"});
        EXPECT_EQ(r.run(kMode), 2);
    }
}

struct RestingCase {
    const char* description;
    int x;  ///< where the pointer rests, on the options' row, before the box opens
    std::vector<const char*> keys;
    int result;
};

// A pointer the player never moved says nothing: the keys choose, a click chooses the option under it.
TEST(ChoiceBox, APointerRestingOnAnOptionLeavesTheKeysTheirSay) {
    const RestingCase cases[] = {
        {kMode, 170, {"e"}, 1},
        {kMode, 100, {"c"}, 2},
        {kMode, 170, {"Left", "Enter"}, 1},
        {kMode, 170, {"4", "Space"}, 1},
        {kMode, 100, {"Left", "Right", "Enter"}, 2},
        {kMode, 100, {"Enter"}, 2},  // not highlighted: the default stands
        {kPosition, 170, {"j"}, 1},
        {kPosition, 170, {"Enter"}, 1},
        {kPosition, 100, {"n"}, 2},
        {kFactor, 160, {"1"}, 1},
        {kFactor, 160, {"Enter"}, 1},
        {kFactor, 100, {"6", "Enter"}, 2},
        {kMode, 170, {"Click"}, 2},
        {kFactor, 100, {"Click"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.description) + " at " + std::to_string(c.x) + ", " + c.keys.front());
        BoxRun r;
        r.t.machine.mouseSetPosition(c.x, 100);
        for (const char* k : c.keys) {
            if (std::string(k) == "Click") {
                r.t.machine.addClick(c.x, 100);  // where it rests
            } else {
                r.keys({k});
            }
        }
        EXPECT_EQ(r.run(c.description), c.result);
        EXPECT_TRUE(r.t.machine.scriptDone());
    }
}

}  // namespace
}  // namespace sevantik
