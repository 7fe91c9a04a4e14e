// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/catalog.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "language_scope.h"
#include "texts/catalog_table.h"

namespace sevantik {
namespace {

using testing::LanguageScope;

TEST(Catalog, GermanIsTheSourcesTextsInTheCodePage) {
    ASSERT_EQ(language(), kGerman);
    // The bytes the screens wrote before the texts were looked up.
    const std::pair<std::string, std::string> texts[] = {
        {tr("Welche Auflösung| EGA * CGA *2"), "Welche Aufl\x94sung| EGA * CGA *2"},
        {tr("Spielstärke?| 1 * 2 * 3 *2"), "Spielst\x84rke?| 1 * 2 * 3 *2"},
        {tr("Drücken Sie eine Taste"), "Dr\x81" "cken Sie eine Taste"},
        {tr("Großes Frachtschiff"), "Gro\xe1" "es Frachtschiff"},
        {tr("Übersee"), "\x9a" "bersee"},
        {N_("Erdöl"), "Erd\x94l"},
        {trf("%s: %s Mio", {"Kalkutta", "1.5"}), "Kalkutta: 1.5 Mio"},
    };
    for (const auto& [shown, bytes] : texts) EXPECT_EQ(shown, bytes);
    // German needs no catalog: every text of one stays as it is.
    for (const catalogs::Catalog& catalog : catalogs::all()) {
        for (std::size_t i = 0; i < catalog.count; ++i)
            EXPECT_EQ(translate(catalog.entries[i].german), catalog.entries[i].german);
    }
}

TEST(Catalog, EnglishFromItsCatalogAndGermanWhereItHasNone) {
    LanguageScope english("en");
    EXPECT_EQ(language(), "en");
    EXPECT_EQ(tr("Drücken Sie eine Taste"), "Press any key");
    EXPECT_EQ(tr("Mouseposition okay?| Ja *Nein*1"), "Mouse position okay?| Yes * No *1");
    // Data comes in the code page and is looked up by its German.
    EXPECT_EQ(translate("Dr\x81" "cken Sie eine Taste"), "Press any key");
    EXPECT_EQ(trf("--seed braucht eine ganze Zahl, nicht \"%s\"", {"x"}), "--seed needs a whole number, not \"x\"");
    // Not in the catalog: the German text.
    EXPECT_EQ(tr("Kein Text des Spiels: Überfahrt"), "Kein Text des Spiels: \x9a" "berfahrt");
    EXPECT_EQ(translate("Erd\x94l-Spezial"), "Erd\x94l-Spezial");
}

TEST(Catalog, TheLanguagesAreGermanAndTheCatalogs) {
    const std::vector<std::string> codes = languages();
    ASSERT_GE(codes.size(), 2u);
    EXPECT_EQ(codes[0], "de");
    EXPECT_NE(std::find(codes.begin(), codes.end(), "en"), codes.end());
    EXPECT_EQ(languageList().substr(0, 3), "de|");
    EXPECT_FALSE(setLanguage("xx"));
    EXPECT_FALSE(setLanguage(""));
    EXPECT_EQ(language(), kGerman);
    {
        LanguageScope english("en");
        EXPECT_FALSE(setLanguage("xx"));
        EXPECT_EQ(language(), "en");
    }
    EXPECT_EQ(language(), kGerman);
}

TEST(Catalog, GapsAreFilledInTheirOrderOrAsNumbered) {
    const struct {
        const char* text;
        std::initializer_list<std::string_view> values;
        const char* filled;
    } cases[] = {
        {"%s und %s", {"A", "B"}, "A und B"},
        {"%2$s vor %1$s", {"A", "B"}, "B vor A"},
        {"%1$s, %s", {"A", "B"}, "A, B"},
        {"20 % Anzahlung, 100%%", {}, "20 % Anzahlung, 100%"},
        {"%d bleibt, %5s auch, %", {"A"}, "%d bleibt, %5s auch, %"},
        {"%s %s %s", {"A"}, "A  "},
    };
    for (const auto& c : cases) EXPECT_EQ(trf(c.text, c.values), c.filled) << c.text;
}

TEST(Catalog, TheTerminalGetsUtf8WithItsLineEnds) {
    // Values come as UTF-8 from the command line and stay as they came.
    EXPECT_EQ(trTerminal("Aufruf: für\n\tgrün %s", {"Bär"}), "Aufruf: f\xC3\xBCr\n\tgr\xC3\xBCn B\xC3\xA4r");
    LanguageScope english("en");
    EXPECT_EQ(trTerminal("unbekannte Angabe \"%s\"", {"--größe"}), "unknown argument \"--gr\xC3\xB6\xC3\x9F" "e\"");
}

TEST(Catalog, TheUsersSettingsChooseAsGettextDoes) {
    // zz is a language the game will never have; every other one may come with its catalog.
    const struct {
        LanguageSettings settings;  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
        const char* chosen;
    } cases[] = {
        {{"", "", "", ""}, "de"},
        {{"", "", "", "en_US.UTF-8"}, "en"},
        {{"", "", "", "de_DE.UTF-8"}, "de"},
        {{"", "", "", "zz_ZZ.UTF-8"}, "de"},
        {{"", "", "", "C.UTF-8"}, "de"},
        {{"", "", "", "en_GB@euro"}, "en"},
        {{"", "", "", "en"}, "en"},
        // LC_ALL before LC_MESSAGES before LANG, whichever is set first.
        {{"", "en_GB.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8"}, "en"},
        {{"", "", "en_AU.UTF-8", "de_DE.UTF-8"}, "en"},
        {{"", "de_AT.UTF-8", "", "en_US.UTF-8"}, "de"},
        // LANGUAGE first, the first entry there is a language for; not under C or no locale.
        {{"en", "", "", "de_DE.UTF-8"}, "en"},
        {{"zz:en:de", "", "", "zz_ZZ.UTF-8"}, "en"},
        {{"zz:de:en", "", "", "en_GB.UTF-8"}, "de"},
        {{"zz_YY:zz", "", "", "en_US.UTF-8"}, "en"},
        {{":en:", "", "", "zz_ZZ.UTF-8"}, "en"},
        {{"en", "", "", "C"}, "de"},
        {{"en", "POSIX", "", "de_DE.UTF-8"}, "de"},
        {{"en", "", "", ""}, "de"},
        {{"en", "", "", "C.UTF-8"}, "en"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(chooseLanguage(c.settings), c.chosen)
            << "LANGUAGE=" << c.settings.language << " LC_ALL=" << c.settings.lcAll
            << " LC_MESSAGES=" << c.settings.lcMessages << " LANG=" << c.settings.lang;
    }
    // The browser's names too.
    EXPECT_EQ(knownLanguage("en-GB"), "en");
    EXPECT_EQ(knownLanguage("EN"), "en");
    EXPECT_EQ(knownLanguage("de-CH"), "de");
    EXPECT_EQ(knownLanguage("zz-ZZ"), std::nullopt);
    EXPECT_EQ(knownLanguage("-en"), std::nullopt);
}

}  // namespace
}  // namespace sevantik
