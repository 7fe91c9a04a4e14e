// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/script.h"
#include "test_console.h"

namespace sevantik {
namespace {

using testing::TestConsole;

// A keyboard pointer run on a console without a mouse, from (160, 100).
struct KeyPick {
    // The picture is cut from a solid box of colour 15 and the screen cleared again, so a pixel
    // lit later comes from drawing the picture.
    KeyPick() : t(DisplayMode::Ega, false), image(DisplayMode::Ega, 47) {
        t.screen().fillBox(0, 0, 7, 8, 15);
        t.screen().grabBlock(0, 0, 7, 8, image);
        t.screen().clear();
        t.input().state.pointerX = 160;
        t.input().state.pointerY = 100;
    }
    void keys(std::initializer_list<const char*> names) {
        for (const char* n : names) t.machine.addKey(keyTextOfName(n));
    }
    void repeat(const char* name, int times) {
        for (int i = 0; i < times; ++i) t.machine.addKey(keyTextOfName(name));
    }
    void pick() {
        // pickByKeys gets the picture already standing at the start position. It is drawn with
        // Xor, so drawing it again at the same place erases it.
        t.screen().putBlock(t.input().state.pointerX, t.input().state.pointerY, image, PutMode::Xor);
        t.pointer().pickByKeys(image);
    }
    TestConsole t;
    Block image;
};

TEST(KeyboardPointer, EnterFirstConfirmsTheStart) {
    KeyPick k;
    k.keys({"Enter"});
    k.pick();
    EXPECT_EQ(k.t.pointer().keyPointerX, 160);
    EXPECT_EQ(k.t.pointer().keyPointerY, 100);
    EXPECT_EQ(k.t.pointer().x(), 160);
    EXPECT_EQ(k.t.pointer().y(), 100);
}

struct LimitCase {
    const char* key;
    int presses;
    int x, y;
};

TEST(KeyboardPointer, StopsAtTheEdges) {
    // A press moves 10 pixels, and one that would pass the edge changes nothing: 15 presses of "6"
    // give 160 + 150 = 310, and the 16th leaves it there. To the left, 16 presses reach 0 and the
    // 17th adds nothing.
    const LimitCase cases[] = {
        {"6", 15, 310, 100}, {"6", 16, 310, 100},  {"Right", 20, 310, 100}, {"M", 3, 190, 100},
        {"4", 16, 0, 100},   {"Left", 17, 0, 100}, {"K", 1, 150, 100},
    };
    for (const auto& c : cases) {
        KeyPick k;
        k.repeat(c.key, c.presses);
        k.keys({"Enter"});
        k.pick();
        EXPECT_EQ(k.t.pointer().keyPointerX, c.x) << c.key << " x" << c.presses;
        EXPECT_EQ(k.t.pointer().keyPointerY, c.y) << c.key << " x" << c.presses;
    }
    // A pick starts with left-right, so these rows need the extra key below before up and down
    // work. From 100, nine presses of "2" reach 190 and ten of "8" reach 0.
    const LimitCase vertical[] = {{"2", 9, 160, 190}, {"2", 12, 160, 190}, {"Down", 3, 160, 130},
                                  {"8", 10, 160, 0},  {"Up", 12, 160, 0},  {"H", 1, 160, 90}};
    for (const auto& c : vertical) {
        KeyPick k;
        k.keys({"x"});  // any other key switches to up and down
        k.repeat(c.key, c.presses);
        k.keys({"Enter"});
        k.pick();
        EXPECT_EQ(k.t.pointer().keyPointerX, c.x) << c.key << " x" << c.presses;
        EXPECT_EQ(k.t.pointer().keyPointerY, c.y) << c.key << " x" << c.presses;
    }
}

// The capitals "M" and "K" move the pointer in StopsAtTheEdges; the small letters count as other
// keys and only switch the direction, so Enter confirms the untouched start.
TEST(KeyboardPointer, LowerCaseLettersDoNotMove) {
    KeyPick k;
    k.keys({"m", "k", "Enter"});  // "m" ends left-right, "k" ends up-down, then a new pass
    k.pick();
    EXPECT_EQ(k.t.pointer().keyPointerX, 160);
    EXPECT_EQ(k.t.pointer().keyPointerY, 100);
}

TEST(KeyboardPointer, PhasesSwitchAndStartOver) {
    KeyPick k;
    // Right twice; "8" ends left-right without moving, the next "8" moves up;
    // "x" starts a new pass with left-right; left once; Enter confirms.
    k.keys({"6", "6", "8", "8", "x", "4", "Enter"});
    k.pick();
    // 160 + 2 x 10 - 10 = 170, and a single step up gives 100 - 10 = 90.
    EXPECT_EQ(k.t.pointer().keyPointerX, 170);
    EXPECT_EQ(k.t.pointer().keyPointerY, 90);
    // The image stands at the pointer and nowhere else.
    const auto& st = k.t.input().state;
    EXPECT_EQ(st.pointerX, 170);
    EXPECT_EQ(st.pointerY, 90);
    EXPECT_EQ(k.t.pixel(170, 90), 15);
    EXPECT_EQ(k.t.pixel(160, 100), 0);
    // A second Xor at the end position takes the picture away. A pixel still lit afterwards would
    // be a trace left on the way.
    k.t.screen().putBlock(st.pointerX, st.pointerY, k.image, PutMode::Xor);
    for (int p : k.t.machine.pixels()) ASSERT_EQ(p, 0);
}

TEST(Pointer, MousePositionIsUnrounded) {
    TestConsole t;
    t.input().mouse.reset();
    // The factor divides only the x of the mouse: 319 / 2 = 159.5 with its half kept, while y
    // stays 123.
    t.input().state.mouseFactor = 2;
    t.machine.addMove(319, 123);
    t.input().idle();
    EXPECT_DOUBLE_EQ(t.pointer().x(), 159.5);
    EXPECT_DOUBLE_EQ(t.pointer().y(), 123);
}

TEST(ConfirmationWait, EndsOnEnterOrButtonAndWaitsForRelease) {
    {
        TestConsole t(DisplayMode::Ega, false);
        t.machine.addKeys("ab");
        t.machine.addKey("\r");
        // A counting step is half a millisecond. The exact 400 below also shows that the keys and
        // the tone add nothing to the clock.
        t.pointer().waitForConfirm(800);
        EXPECT_TRUE(t.machine.scriptDone());
        ASSERT_EQ(t.machine.tones().size(), 1u);
        EXPECT_EQ(t.machine.tones()[0].hertz, 2000);
        EXPECT_EQ(t.machine.tones()[0].ticks, 5);
        EXPECT_EQ(t.machine.milliseconds(), 400u);  // 800 counting steps
    }
    {
        TestConsole t;
        t.input().mouse.reset();
        t.machine.addPress();
        // The wait itself is 0 here, so the 1000 ms come from the script: the call must not return
        // on the press, but on the release.
        t.machine.addWait(1000);
        t.machine.addRelease();
        t.pointer().waitForConfirm(0);
        EXPECT_GE(t.machine.milliseconds(), 1000u);  // held button keeps it waiting
        EXPECT_TRUE(t.machine.scriptDone());
        EXPECT_EQ(t.input().state.mouseButtons, 0);
    }
}

struct EarlierInputCase {
    const char* what;
    std::vector<const char*> before;  ///< taken in at a wait before the screen's
    std::vector<const char*> during;  ///< what comes while it waits
    bool confirmed;                   ///< whether the wait ended on that
};

// A confirmation wait starts when its screen is shown: what the player did
// before that is no answer to it, except a key typed ahead.
TEST(ConfirmationWait, APressFromBeforeTheScreenDoesNotConfirmIt) {
    const EarlierInputCase cases[] = {
        {"a quick click", {"click"}, {}, false},
        {"a quick click, then one on the screen", {"click"}, {"click"}, true},
        {"a button still held", {"press"}, {}, false},
        {"a button still held, let go of", {"press"}, {"release"}, false},
        {"a button still held, let go of, then a click", {"press"}, {"release", "click"}, true},
        {"Enter typed ahead", {"Enter"}, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestConsole t;
        t.input().mouse.reset();
        const auto add = [&](const std::vector<const char*>& names) {
            // The copy into std::string makes == compare the text; on the const char* itself it
            // would compare addresses.
            for (const std::string name : names) {
                if (name == "click") t.machine.addClick(100, 100);
                if (name == "press") t.machine.addPress();
                if (name == "release") t.machine.addRelease();
                if (name == "Enter") t.machine.addKey("\r");
            }
        };
        add(c.before);
        // One idle wait for each entry lets this input arrive before waitForConfirm starts;
        // `during` is queued only afterwards, so it cannot be taken in early.
        for (std::size_t i = 0; i < c.before.size(); ++i) t.machine.idleWait();
        add(c.during);
        bool confirmed = true;
        try {
            // When the script runs out while the wait still wants an answer, ScriptFinished is
            // thrown. That is how an unconfirmed case ends instead of waiting forever.
            t.pointer().waitForConfirm(0);
        } catch (const ScriptFinished&) {
            confirmed = false;
        }
        EXPECT_EQ(confirmed, c.confirmed);
        EXPECT_TRUE(t.machine.scriptDone());
    }
}

TEST(Sound, TheTwoTones) {
    TestConsole t;
    t.console.sound.click();
    t.console.sound.lowTone();
    ASSERT_EQ(t.machine.tones().size(), 2u);
    EXPECT_EQ(t.machine.tones()[1].hertz, 333);
    EXPECT_EQ(t.machine.tones()[1].ticks, 3);
}

}  // namespace
}  // namespace sevantik
