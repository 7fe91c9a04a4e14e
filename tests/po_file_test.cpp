// SPDX-License-Identifier: GPL-3.0-or-later
// The reading of the translators' catalogs through gettext's own library,
// which the build's table is made from, and the rules the build checks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "tools/catalogs/catalog_rules.h"
#include "tools/catalogs/po_catalog.h"

namespace sevantik {
namespace {

/// A file of its own for each text, removed after the test.
class Files {
public:
    // The process number in the folder's name keeps test processes running at the same time apart.
    Files() : folder_(std::filesystem::temp_directory_path() / ("sevantik-po-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(folder_);
    }
    ~Files() {
        // The overload with an error code reports a failure instead of throwing, which a
        // destructor must not do.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    // A copy would share the folder, and whichever was destroyed first would delete it under the
    // other.
    Files(const Files&) = delete;
    Files& operator=(const Files&) = delete;

    // The stream is a temporary, closed before the path is returned, so the reader finds the whole
    // text. Binary mode keeps the line ends as given.
    std::string write(const std::string& name, const std::string& text) {
        const std::string path = (folder_ / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

private:
    std::filesystem::path folder_;
};

const char* const kHeader = R"(msgid ""
msgstr ""
"Language: qt\n"
"Content-Type: text/plain; charset=UTF-8\n"
"Plural-Forms: nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);\n"
)";

TEST(PoFile, EntriesAsMsgmergeWritesThemWithTheirLines) {
    Files files;
    std::vector<po::Problem> problems;
    const auto catalog = po::read(files.write("qt.po", std::string(kHeader) + R"(
#. TRANSLATORS: width 22; the level
#. is written over it
#: game/start_up.cpp:40
#, no-c-format
msgid "Die Spielstufe [1-3]: "
msgstr "Poziom gry [1-3]: "

#, fuzzy, c-format
#| msgid "alt"
msgid "%s braucht"
msgstr "%s needs"

#: accounts/statement.cpp:12 fleet/ship_market.cpp:9
msgctxt "bidder"
msgid "Spieler"
msgstr "Gracz"

msgid "%s Monat"
msgid_plural "%s Monate"
msgstr[0] "%s miesiąc"
msgstr[1] "%s miesiące"
msgstr[2] ""

#~ msgid "weg"
#~ msgstr "gone"

msgid "danach"
msgstr "after"
)"),
                                     problems);
    ASSERT_TRUE(catalog);
    EXPECT_TRUE(problems.empty()) << problems.front().what;
    EXPECT_EQ(catalog->headerField("Language"), "qt");
    const auto forms = po::pluralForms(*catalog);
    ASSERT_TRUE(forms);
    EXPECT_EQ(forms->count, 3);
    // The header entry and the obsolete one marked #~ are not among the messages, but the fuzzy
    // one is.
    ASSERT_EQ(catalog->messages.size(), 5u);
    const po::Message& level = catalog->messages[0];
    EXPECT_EQ(level.msgid, "Die Spielstufe [1-3]: ");
    EXPECT_EQ(level.comments, (std::vector<std::string>{"TRANSLATORS: width 22; the level", "is written over it"}));
    // The reference keeps the file and drops the line number.
    EXPECT_EQ(level.references, (std::vector<std::string>{"game/start_up.cpp"}));
    EXPECT_TRUE(level.translated());
    EXPECT_EQ(level.line, 11);
    EXPECT_TRUE(catalog->messages[1].fuzzy);
    EXPECT_FALSE(catalog->messages[1].translated());
    // The context comes first, then the byte 4, then the msgid, as gettext joins them itself. This
    // keeps a text with a context apart from the same text without one.
    EXPECT_EQ(catalog->messages[2].key(), "bidder\4Spieler");
    EXPECT_EQ(catalog->messages[2].line, 21);
    const po::Message& months = catalog->messages[3];
    EXPECT_EQ(months.msgidPlural, "%s Monate");
    // The empty third form is kept, so the number of forms still matches the header.
    EXPECT_EQ(months.msgstr.size(), 3u);
    EXPECT_FALSE(months.translated());  // a form is missing
    EXPECT_EQ(catalog->messages[4].msgid, "danach");
    EXPECT_EQ(catalog->messages[4].line, 33);
}

// The page's own texts are known by the files that use them.
TEST(PoFile, ThePagesTextsAreThoseOfWeb) {
    Files files;
    std::vector<po::Problem> problems;
    const auto catalog = po::read(files.write("en.po", R"(#: web/page.js:3
msgid "a"
msgstr ""

#: app/window_game.cpp:12 web/game_store.js:40
msgid "b"
msgstr ""

#: game/start_up.cpp:1 platform/web.cpp:2
msgid "c"
msgstr ""

msgid "d"
msgstr ""
)"),
                                  problems);
    ASSERT_TRUE(catalog);
    ASSERT_EQ(catalog->messages.size(), 4u);
    // The second text is used by the page and by the program. In the third, web is only part of a
    // file name outside the web/ folder, so it doesn't count. The last has no references at all
    // and must not pass as used only on the page.
    const std::pair<bool, bool> onPageAndOnlyThere[] = {{true, true}, {true, false}, {false, false}, {false, false}};
    for (std::size_t i = 0; i < catalog->messages.size(); ++i) {
        EXPECT_EQ(catalog->messages[i].onThePage(), onPageAndOnlyThere[i].first) << i;
        EXPECT_EQ(catalog->messages[i].onlyOnThePage(), onPageAndOnlyThere[i].second) << i;
    }
}

TEST(PoFile, EveryProblemOfAFileIsNamedByItsLine) {
    Files files;
    std::vector<po::Problem> problems;
    po::read(files.write("qt.po", std::string(kHeader) + R"(
msgid "a
msgstr ""

msgid "b"
msgstr "x" y

#, c-format
msgid "%s Schiff"
msgid_plural "%s Schiffe"
msgstr[0] "%s statek"
msgstr[1] "statki"
msgstr[2] "%s statków"

msgid "b"
msgstr "z"
)"),
             problems);
    // The probe file serves only to learn the folder's path.
    const std::string path = files.write("probe", "");
    const auto folder = std::filesystem::path(path).parent_path().string();
    std::vector<std::string> said;
    // Cuts the folder and its slash off, leaving for example qt.po:8. Each place must therefore
    // begin with the full path; substr throws if one is shorter than the cut.
    for (const po::Problem& p : problems) said.push_back(p.where.substr(folder.size() + 1) + ": " + p.what);
    // Where gettext's reader and checks say the problems are.
    const char* const expected[] = {"qt.po:8: end-of-line within string", "qt.po:11: keyword \"y\" unknown",
                                    "qt.po:20: duplicate message definition",
                                    "qt.po:16: number of format specifications in 'msgid_plural' and 'msgstr[1]'"};
    // Only the beginnings are compared, in any order, and further problems in the list do no harm.
    for (const char* e : expected) {
        EXPECT_TRUE(std::any_of(said.begin(), said.end(), [&](const std::string& s) { return s.starts_with(e); }))
            << e << " among:\n" << ::testing::PrintToString(said);
    }
}

TEST(PoFile, TextsInTheCodePageOrNamedWhereNot) {
    std::string problem;
    // The literal is split after \xe1 because the e that follows is also a hexadecimal digit and
    // would be read as part of the escape.
    EXPECT_EQ(po::codePage437("Größe ½ █", problem), "Gr\x94\xe1" "e \xab \xdb");
    EXPECT_FALSE(po::codePage437("„Zitat“", problem));
    EXPECT_NE(problem.find("U+201E"), std::string::npos) << problem;
    // 0xC3 opens a two-byte character whose second byte is missing, so this must be refused rather
    // than converted in part.
    EXPECT_FALSE(po::codePage437("\xC3", problem));  // cut-off UTF-8
}

}  // namespace
}  // namespace sevantik
