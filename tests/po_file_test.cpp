// SPDX-License-Identifier: GPL-3.0-or-later
// The reading of the translators' catalogs, which the build's table is made from.
#include "tools/catalogs/po_file.h"

#include <gtest/gtest.h>

namespace sevantik {
namespace {

TEST(PoFile, EntriesAsMsgmergeWritesThem) {
    const auto entries = po::parse(R"(# a translator's note
msgid ""
msgstr ""
"Language: en\n"
"Content-Type: text/plain; charset=UTF-8\n"

#. TRANSLATORS: width 22; the level
#. is written over it
#: game/start_up.cpp
#, no-c-format
msgid "Die Spielstufe [1-3]: "
msgstr "The game level [1-3]: "

#, fuzzy, c-format
#| msgid "alt"
msgid "%s braucht"
msgstr "%s needs"

msgid ""
"zwei\n"
"Zeilen \"mit\" \\ \344 \x41"
msgstr ""
#~ msgid "weg"
#~ msgstr "gone"
#. TRANSLATORS: after an obsolete entry without a blank line
msgid "danach"
msgstr "after"
)",
                                   "en.po");
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(po::headerField(entries[0].msgstr, "Language"), "en");
    EXPECT_EQ(entries[1].msgid, "Die Spielstufe [1-3]: ");
    EXPECT_EQ(entries[1].comments, (std::vector<std::string>{"TRANSLATORS: width 22; the level", "is written over it"}));
    EXPECT_TRUE(entries[1].translated());
    EXPECT_EQ(entries[1].line, 11);
    EXPECT_TRUE(entries[2].fuzzy());
    EXPECT_FALSE(entries[2].translated());
    EXPECT_EQ(entries[2].flags, (std::vector<std::string>{"fuzzy", "c-format"}));
    EXPECT_EQ(entries[3].msgid, "zwei\nZeilen \"mit\" \\ \344 A");
    EXPECT_FALSE(entries[3].translated());
    EXPECT_EQ(entries[4].msgid, "danach");
    EXPECT_EQ(entries[4].comments.size(), 1u);
}

// The page's own texts are known by the files that use them.
TEST(PoFile, ThePagesTextsAreThoseOfWeb) {
    const auto entries = po::parse(R"(#: web/page.js
msgid "a"
msgstr ""

#: app/window_game.cpp:12 web/game_store.js:40
msgid "b"
msgstr ""

#: game/start_up.cpp platform/web.cpp
msgid "c"
msgstr ""

msgid "d"
msgstr ""
)",
                                   "en.po");
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[1].references, (std::vector<std::string>{"app/window_game.cpp", "web/game_store.js"}));
    const std::pair<bool, bool> onPageAndOnlyThere[] = {{true, true}, {true, false}, {false, false}, {false, false}};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].onThePage(), onPageAndOnlyThere[i].first) << entries[i].msgid;
        EXPECT_EQ(entries[i].onlyOnThePage(), onPageAndOnlyThere[i].second) << entries[i].msgid;
    }
}

TEST(PoFile, WhatIsNoCatalogIsNamedByItsLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"msgid \"a\"\n\nmsgid \"b\"\nmsgstr \"\"\n", "en.po:1: a msgid without a msgstr"},
        {"msgid \"a\nmsgstr \"\"\n", "en.po:1: the string does not end"},
        {"msgid \"a\"\nmsgstr \"\" x\n", "en.po:2: something follows"},
        {"msgid \"a\"\nmsgstr \"\\q\"\n", "en.po:2: an unknown escape"},
        {"msgid \"a\"\nmsgstr \"\"\nmsgstr \"\"\n", "en.po:3: a msgstr without its msgid"},
        {"\"a\"\n", "en.po:1: a string that continues nothing"},
        {"msgid \"a\"\nmsgtxt \"b\"\n", "en.po:2: not a line of a catalog"},
    };
    for (const auto& [text, says] : cases) {
        try {
            po::parse(text, "en.po");
            ADD_FAILURE() << text;
        } catch (const po::Error& e) {
            EXPECT_NE(std::string(e.what()).find(says), std::string::npos) << e.what();
        }
    }
    const auto plural =
        po::parse("msgid \"Schiff\"\nmsgid_plural \"Schiffe\"\nmsgstr[0] \"ship\"\nmsgstr[1] \"ships\"\n", "en.po");
    ASSERT_EQ(plural.size(), 1u);
    EXPECT_TRUE(plural[0].plural);
}

TEST(PoFile, TextsInTheCodePageOrNamedWhereNot) {
    EXPECT_EQ(po::codePage437("Größe ½ █", "here"), "Gr\x94\xe1" "e \xab \xdb");
    EXPECT_THROW(po::codePage437("„Zitat“", "here"), po::Error);
    EXPECT_THROW(po::codePage437("\xC3", "here"), po::Error);  // cut-off UTF-8
}

}  // namespace
}  // namespace sevantik
