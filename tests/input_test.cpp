// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/script.h"
#include "test_console.h"

namespace sevantik {
namespace {

using testing::TestConsole;

// Feeds scripted keys, mouse moves and clicks to a test console and checks what the input state
// holds afterwards. Where a test scripts an event, it queues it on the machine and calls idle()
// before poll(), mouse.read() or flush(), then reads the result from input().state. Each test
// builds its own console, so no key or button carries over.
struct KeyCase {
    const char* name;  // as the input script names it
    int keyCode;
    // An extended key's text is two characters, a NUL and then the key's code as a character.
    const char* lastKey;
};

TEST(Input, KeyCodesOfArrowsAndLetters) {
    const KeyCase cases[] = {
        {"Left", 75, "\0K"},    {"k", 75, "K"}, {"K", 75, "K"},    {"Right", 77, "\0M"}, {"m", 77, "M"},
        {"Down", 80, "\0P"},    {"p", 80, "P"}, {"Up", 72, "\0H"}, {"Enter", 13, "\r"},  {"Space", 32, " "},
        {"Backspace", 8, "\b"}, {"4", 52, "4"}, {"a", 65, "A"},    {"ä", 132, "\x84"},   {"F1", 59, "\0;"},
    };
    for (const auto& c : cases) {
        TestConsole t;
        t.machine.addKey(keyTextOfName(c.name));
        t.input().idle();
        t.input().poll();
        // Left and k both give 75, since 75 is also the character 'K'; only lastKey tells them
        // apart.
        EXPECT_EQ(t.input().state.keyCode, c.keyCode) << c.name;
        // A plain conversion would stop at the leading NUL and give an empty text, so those two
        // characters are copied by length.
        const std::string expected = c.lastKey[0] ? std::string(c.lastKey) : std::string(c.lastKey, 2);
        EXPECT_EQ(t.input().state.lastKey, expected) << c.name;
    }
}

TEST(Input, PollWithNothingWaiting) {
    TestConsole t;
    // Stale values, so that the zero and the empty text below prove that poll() clears both.
    t.input().state.keyCode = 99;
    t.input().state.lastKey = std::string(1, 'X');  // not = "X": a -Wrestrict false alarm of g++ 12 at -O2
    t.input().poll();
    EXPECT_EQ(t.input().state.keyCode, 0);
    EXPECT_EQ(t.input().state.lastKey, "");
    EXPECT_EQ(t.machine.idleWaits(), 0u);  // returns at once
}

TEST(Mouse, FactorFromThePositionAfterReset) {
    // The headless driver reports logical pixels, so the middle is 160: factor 1.
    TestConsole t;
    t.input().mouse.reset();
    EXPECT_EQ(t.input().state.mousePresent, -1);
    EXPECT_EQ(t.input().state.mouseFactor, 1);
    EXPECT_EQ(t.input().state.mouseX, 160);

    TestConsole none(DisplayMode::Ega, false);
    none.input().mouse.reset();
    EXPECT_EQ(none.input().state.mousePresent, 0);
    EXPECT_EQ(none.input().state.mouseFactor, 1);
}

TEST(Mouse, FactorRoundsHalvesToEven) {
    const int cases[][3] = {{318, 2, 159}, {317, 2, 158}, {319, 2, 160}, {1, 2, 0}, {3, 2, 2}, {317, 1, 317}};
    for (const auto& c : cases) EXPECT_EQ(scaledMouseX(c[0], c[1]), c[2]) << c[0];

    TestConsole t;
    t.input().mouse.reset();
    // Set after reset(), which works out a factor of its own. Raw 317 halves to 158.5, which
    // rounds to the even 158.
    t.input().state.mouseFactor = 2;
    t.machine.addMove(317, 40);
    t.input().idle();
    t.input().mouse.read();
    EXPECT_EQ(t.input().state.mouseX, 158);
    EXPECT_EQ(t.input().state.pointerX, 158);
    EXPECT_EQ(t.input().state.pointerY, 40);
    EXPECT_DOUBLE_EQ(t.input().mouse.rawX(), 158.5);
}

TEST(Mouse, AQuickClickIsSeenOnce) {
    TestConsole t;
    t.input().mouse.reset();
    t.machine.addClick(80, 150);
    t.input().idle();
    t.input().poll();
    EXPECT_EQ(t.input().state.mouseButtons, 1);
    EXPECT_EQ(t.input().state.mouseX, 80);
    EXPECT_EQ(t.input().state.mouseY, 150);
    t.input().poll();
    EXPECT_EQ(t.input().state.mouseButtons, 0);
}

TEST(Input, FlushWaitsForTheButtonsThenEmptiesTheKeys) {
    TestConsole t;
    t.input().mouse.reset();
    t.machine.addPress();
    t.input().idle();
    // These keys queue up behind the press, and the release comes 500 ms later still.
    t.machine.addKeys("abc");
    t.machine.addWait(500);
    t.machine.addRelease();
    t.input().flush();
    EXPECT_GE(t.machine.milliseconds(), 500u);  // not before the release
    EXPECT_EQ(t.input().state.mouseButtons, 0);
    EXPECT_FALSE(t.machine.keyWaiting());
    EXPECT_TRUE(t.machine.scriptDone());
}

}  // namespace
}  // namespace sevantik
