// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>

#include "platform/headless_machine.h"
#include "platform/script.h"

namespace sevantik {
namespace {

std::vector<ScriptEvent> parse(const std::string& text) {
    std::istringstream in(text);
    return parseScript(in);
}

TEST(Script, EveryKindOfLine) {
    const auto events = parse(
        "# comment\n"
        "\n"
        "key Enter\n"
        "key \xC3\xA4\n"  // ä
        "type a b\n"
        "mouse 319 199\n"
        "press\n"
        "release right\n"
        "click right 10 20\n"
        "click 5 6\n"
        "wait 250\n");
    ASSERT_EQ(events.size(), 11u);
    EXPECT_EQ(events[0].key, "\r");
    EXPECT_EQ(events[0].line, 3);
    EXPECT_EQ(events[1].key, "\x84");
    EXPECT_EQ(events[2].key, "a");
    EXPECT_EQ(events[3].key, " ");
    EXPECT_EQ(events[4].key, "b");
    EXPECT_EQ(events[5].kind, ScriptEvent::Kind::Move);
    EXPECT_EQ(events[5].x, 319);
    EXPECT_EQ(events[6].kind, ScriptEvent::Kind::Press);
    EXPECT_EQ(events[6].button, 1);
    EXPECT_EQ(events[7].button, 2);
    EXPECT_EQ(events[8].kind, ScriptEvent::Kind::Click);
    EXPECT_EQ(events[8].button, 2);
    EXPECT_EQ(events[8].y, 20);
    EXPECT_EQ(events[9].button, 1);
    EXPECT_EQ(events[9].x, 5);
    EXPECT_EQ(events[10].ms, 250);
}

TEST(Script, ExtendedKeysAreZeroAndScanCode) {
    const std::pair<const char*, int> keys[] = {{"Up", 72},   {"Down", 80}, {"Left", 75}, {"Right", 77},
                                                {"Home", 71}, {"End", 79},  {"PgUp", 73}, {"PgDn", 81},
                                                {"Ins", 82},  {"Del", 83},  {"F1", 59},   {"F10", 68}};
    for (const auto& [name, code] : keys)
        EXPECT_EQ(keyTextOfName(name), std::string(1, '\0') + static_cast<char>(code));
}

TEST(Script, BadLinesNameTheirNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"key Enter\nkey Nothing\n", "line 2"}, {"\n\nmouse 320 5\n", "line 3"}, {"click 5\n", "line 1"},
        {"press middle\n", "line 1"},           {"wait soon\n", "line 1"},       {"key Enter\njump\n", "line 2"},
        {"type \xE2\x82\xAC\n", "line 1"},  // the euro sign is not in the code page
        {"key Enter now\n", "line 1"},
        // Over-long forms of A and of 0, a surrogate: no characters at all.
        {"key \xC1\x81\n", "line 1"},
        {"type \xE0\x81\x81\n", "line 1"},
        {"key Enter\nkey \xF0\x80\x81\x81\n", "line 2"},
        {"type \xC0\x80\n", "line 1"},
        {"key \xED\xA0\x80\n", "line 1"},
        {"wait 100 why\n", "line 1"},  // a comment needs its #
    };
    for (const auto& [text, where] : cases) {
        try {
            parse(text);
            ADD_FAILURE() << text;
        } catch (const FatalError& e) {
            EXPECT_NE(std::string(e.what()).find(where), std::string::npos) << e.what();
        }
    }
}

TEST(Script, CommentsAfterEventsAndAByteOrderMark) {
    struct Case {
        const char* text;
        std::vector<std::string> keys;  // of the key events, "wait" and "pointer" for the others
    };
    const Case cases[] = {
        {"wait 100 # why\n", {"wait"}},
        {"click right 5 6\t# there\n", {"pointer"}},
        {"press # down\nrelease left #up\n", {"pointer", "pointer"}},
        {"key Enter # go on\n", {"\r"}},
        {"key #\nkey # # the hash key\n", {"#", "#"}},
        {"type a # b\n", {"a", " ", "#", " ", "b"}},  // typed text takes its # along
        {"\xEF\xBB\xBFkey Enter\r\n", {"\r"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> keys;
        for (const ScriptEvent& e : parse(c.text)) {
            keys.push_back(e.kind == ScriptEvent::Kind::Key    ? e.key
                           : e.kind == ScriptEvent::Kind::Wait ? "wait"
                                                               : "pointer");
        }
        EXPECT_EQ(keys, c.keys) << c.text;
    }
    // A byte-order mark is skipped at the start only.
    EXPECT_THROW(parse("key Enter\n\xEF\xBB\xBFkey Enter\n"), FatalError);
}

TEST(Script, MessagesQuoteLittleAndNoControlCharacters) {
    const std::pair<std::string, std::string> cases[] = {
        {"key " + std::string(300, 'A') + "\n", "unknown key \"" + std::string(80, 'A') + "...\""},
        {"jump\x1B[2J\n", "unknown event \"jump\\x1B[2J\""},
        {"key \xC1\x81\n", "unknown key \"\\xC1\\x81\""},
        {"type \xC3\xA4\xE2\x82\xAC\n", "cannot type \"\xE2\x82\xAC\""},
    };
    for (const auto& [text, message] : cases) {
        try {
            parse(text);
            ADD_FAILURE() << text;
        } catch (const FatalError& e) {
            EXPECT_EQ(e.what(), "input script line 1: " + message);
        }
    }
}

/// Hands over its text, then fails as a disk does.
class FailingBuffer : public std::streambuf {
public:
    explicit FailingBuffer(std::string text) : text_(std::move(text)) {
        setg(text_.data(), text_.data(), text_.data() + text_.size());
    }

protected:
    int_type underflow() override { throw std::ios_base::failure("read error"); }

private:
    std::string text_;
};

TEST(Script, AReadErrorIsNoEnd) {
    FailingBuffer buffer("key Enter\nkey Enter\n");
    std::istream in(&buffer);
    try {
        parseScript(in);
        ADD_FAILURE() << "played what came before the error";
    } catch (const FatalError& e) {
        EXPECT_NE(std::string(e.what()).find("read error after line 2"), std::string::npos) << e.what();
    }
    // A folder opens like a file and fails at the first read.
    const std::pair<std::string, std::string> files[] = {
        {::testing::TempDir(), "Is a directory"},
        {::testing::TempDir() + "/no such script", "No such file or directory"},
    };
    for (const auto& [file, reason] : files) {
        try {
            readScript(file);
            ADD_FAILURE() << file;
        } catch (const FatalError& e) {
            EXPECT_EQ(e.what(), "cannot read the input script " + file + ": " + reason);
        }
    }
}

TEST(Script, EveryKeyTextHasANameThatReadsBack) {
    std::vector<std::string> texts = {"\r", "\b", " ", "\x1b", "\t", "a", "Z", "#", "\x84", "\x99", "\xe1", "~"};
    for (int scan : {59, 68, 71, 72, 73, 75, 77, 79, 80, 81, 82, 83}) texts.push_back(std::string{'\0', static_cast<char>(scan)});
    for (const std::string& text : texts) {
        const std::string name = nameOfKeyText(text);
        ASSERT_FALSE(name.empty()) << static_cast<int>(static_cast<unsigned char>(text.back()));
        const auto events = parse(scriptLine(ScriptEvent{ScriptEvent::Kind::Key, text}) + "\n");
        ASSERT_EQ(events.size(), 1u) << name;
        EXPECT_EQ(events[0].key, text) << name;
    }
    EXPECT_EQ(nameOfKeyText(std::string{'\0', 1}), "");  // a scan code the game never reads
}

TEST(Script, ARecordingNamesItsSeedMouseAndLanguage) {
    auto events = parse("# a recording\nseed 18446744073709551615\nno-mouse\nlanguage en\nwait 5\nkey Enter\nclose\n");
    const ScriptSettings settings = takeSettings(events);
    EXPECT_EQ(settings.seed, 18446744073709551615ull);
    EXPECT_TRUE(settings.noMouse);
    EXPECT_EQ(settings.language, "en");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[2].kind, ScriptEvent::Kind::Close);
    for (const char* bad : {"seed\n", "seed -1\n", "seed 1x\n", "seed 99999999999999999999\n", "no-mouse now\n",
                            "language\n", "language xx\n", "language en now\n", "language EN\n"})
        EXPECT_THROW(parse(bad), FatalError) << bad;
    EXPECT_FALSE(takeSettings(events).seed);
    EXPECT_EQ(takeSettings(events).language, "");
    // The line a recording writes reads back; a bad one names the languages there are.
    ScriptEvent english;
    english.kind = ScriptEvent::Kind::Language;
    english.language = "en";
    EXPECT_EQ(ScriptReader(scriptLine(english) + "\n").settings().language, "en");
    try {
        parse("key Enter\nlanguage zz\n");
        ADD_FAILURE();
    } catch (const FatalError& e) {
        EXPECT_NE(std::string(e.what()).find("line 2: unknown language \"zz\" (de|en"), std::string::npos) << e.what();
    }
}

TEST(HeadlessMachine, HandsOverOneEventPerIdleWaitAndEndsAfterTheLast) {
    HeadlessMachine m(parse("type ab\nwait 35\nkey Enter\n"));
    m.idleWait();
    EXPECT_EQ(m.readKey(), "a");
    EXPECT_EQ(m.readKey(), "");
    m.idleWait();
    m.idleWait();  // the wait starts
    EXPECT_EQ(m.milliseconds(), 0u);
    for (int i = 0; i < 4; ++i) m.idleWait();
    EXPECT_EQ(m.milliseconds(), 35u);
    EXPECT_EQ(m.readKey(), "b");
    m.idleWait();
    EXPECT_EQ(m.readKey(), "\r");
    EXPECT_THROW(m.idleWait(), ScriptFinished);
}

TEST(HeadlessMachine, ClockWrapsAtMidnight) {
    HeadlessMachine m;
    m.setStartOfDay(86395);
    m.pause(4000);
    EXPECT_EQ(m.secondsSinceMidnight(), 86399);
    m.pause(1000);
    EXPECT_EQ(m.secondsSinceMidnight(), 0);
}

// A game of thousands of turns keeps only the latest tones, so that its memory stays flat.
TEST(HeadlessMachine, KeepsOnlyTheLatestTones) {
    HeadlessMachine m;
    const std::size_t played = HeadlessMachine::kKeptTones + 1000;
    for (std::size_t i = 0; i < played; ++i) m.tone(static_cast<double>(i), 1);
    ASSERT_EQ(m.tones().size(), HeadlessMachine::kKeptTones);
    EXPECT_EQ(m.tones().front().hertz, 1000);
    EXPECT_EQ(m.tones().back().hertz, static_cast<double>(played - 1));
}

TEST(HeadlessMachine, WithoutAMouseThePointerEventsDoNothing) {
    HeadlessMachine m(parse("click 10 10\n"), false);
    EXPECT_FALSE(m.mouseReset());
    m.idleWait();
    EXPECT_EQ(m.mouseRead().buttons, 0);
}

// A window's wait sleeps until new input unless the game has something left
// to look at; a loop that takes one key or one reading a pass would
// otherwise hang with a key in the buffer or a click it has not seen end.
TEST(Machine, TellsTheWaitWhatTheGameHasNotLookedAtYet) {
    struct Probe : HeadlessMachine {
        using HeadlessMachine::HeadlessMachine;
        using Machine::takeUnreadInput;
    };
    enum Read { Nothing, OneKey, Mouse, MouseEachEvent };
    struct Case {
        const char* script;
        Read read;
        bool unread;
    };
    const Case cases[] = {
        {"type ab\n", OneKey, true},               // one of two keys taken, one left
        {"key a\n", OneKey, false},                // the only key taken
        {"type ab\n", Nothing, false},             // keys the game has not asked for
        {"click 10 10\n", Mouse, true},            // told of a press already let go of
        {"press\n", Mouse, false},                 // the button is still down
        {"press\nrelease\n", MouseEachEvent, false},  // the press seen while down, then its release
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Probe m(parse(c.script));
        m.mouseReset();
        for (std::size_t n = parse(c.script).size(); n > 0; --n) {
            m.idleWait();
            if (c.read == MouseEachEvent) m.mouseRead();
        }
        if (c.read == OneKey) m.readKey();
        if (c.read == Mouse) m.mouseRead();
        EXPECT_EQ(m.takeUnreadInput(), c.unread);
        EXPECT_FALSE(m.takeUnreadInput());  // said once
    }
}

}  // namespace
}  // namespace sevantik
