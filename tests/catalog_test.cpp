// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/catalog.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "language_scope.h"
#include "texts/catalog_table.h"
#include "texts/cp437.h"

namespace sevantik {
namespace {

using testing::LanguageScope;

TEST(Catalog, GermanIsTheSourcesTextsInTheCodePage) {
    ASSERT_EQ(language(), kGerman);
    // The bytes the screens wrote before the texts were looked up.
    const std::pair<std::string, std::string> texts[] = {
        {tr("Welche Auflösung| EGA * CGA *2"), "Welche Aufl\x94sung| EGA * CGA *2"},
        {tr("Spielstärke?| 1 * 2 * 3 * 4 *2"), "Spielst\x84rke?| 1 * 2 * 3 * 4 *2"},
        {tr("Drücken Sie eine Taste"), "Dr\x81" "cken Sie eine Taste"},
        {tr("Großes Frachtschiff"), "Gro\xe1" "es Frachtschiff"},
        {tr("Übersee"), "\x9a" "bersee"},
        {N_("Erdöl"), "Erd\x94l"},
        {trf("%s: %s Mio", {"Kalkutta", "1.5"}), "Kalkutta: 1.5 Mio"},
    };
    for (const auto& [shown, bytes] : texts) EXPECT_EQ(shown, bytes);
    // German needs no catalog: every text of one stays as it is.
    for (const catalogs::Catalog& catalog : catalogs::all()) {
        for (std::size_t i = 0; i < catalog.count; ++i) {
            const std::string key = catalog.entries[i].key;
            const std::size_t context = key.find('\4');
            if (context == std::string::npos) {
                EXPECT_EQ(translate(key), key);
            } else {
                EXPECT_EQ(translateIn(key.substr(0, context).c_str(), key.substr(context + 1)), key.substr(context + 1));
            }
        }
    }
    EXPECT_EQ(trn("%s Monat", "%s Monate", 1, {"1"}), "1 Monat");
    EXPECT_EQ(trn("%s Monat", "%s Monate", 0, {"0"}), "0 Monate");
}

TEST(Catalog, EnglishFromItsCatalogAndGermanWhereItHasNone) {
    LanguageScope english("en");
    EXPECT_EQ(language(), "en");
    EXPECT_EQ(tr("Drücken Sie eine Taste"), "Press any key to start");
    EXPECT_EQ(tr("Mouseposition okay?| Ja *Nein*1"), "Mouse position okay?| Yes * No *1");
    // Data comes in the code page and is looked up by its German.
    EXPECT_EQ(translate("Dr\x81" "cken Sie eine Taste"), "Press any key to start");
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

// The tests' trial catalog (tests/po/qt.po) has a few texts of a language
// with three plural forms; what it lacks comes from English, then German.
TEST(Catalog, ATextComesFromTheFirstLanguageAlongTheListThatHasIt) {
    const char* const press = "Drücken Sie eine Taste";
    const char* const title = "Aktienmarkt";             // in English, not in the trial
    const char* const fuzzy = "Hauptmenu";               // fuzzy in the trial
    const char* const none = "Kein Text des Spiels";     // in no catalog
    const struct {
        const char* languages;
        std::string press, title, fuzzy, none;
    } cases[] = {
        {"de", cp437::fromUtf8(press), title, fuzzy, none},
        {"en", "Press any key to start", "Share market", "Main menu", none},
        {"qt", "Nacisnij klawisz", "Share market", "Main menu", none},
        {"qt:en", "Nacisnij klawisz", "Share market", "Main menu", none},
        {"qt:de", "Nacisnij klawisz", title, fuzzy, none},
        {"en:qt", "Press any key to start", "Share market", "Main menu", none},
    };
    for (const auto& c : cases) {
        LanguageScope scope(c.languages);
        EXPECT_EQ(language(), c.languages);
        EXPECT_EQ(tr(press), c.press) << c.languages;
        EXPECT_EQ(tr(title), c.title) << c.languages;
        EXPECT_EQ(tr(fuzzy), c.fuzzy) << c.languages;
        EXPECT_EQ(tr(none), c.none) << c.languages;
    }
    {
        LanguageScope trial("qt");
        EXPECT_EQ(languageOrder(), (std::vector<std::string>{"qt", "en"}));
    }
    EXPECT_TRUE(languageOrder().empty());
    EXPECT_TRUE(knownLanguages("qt:en:de"));
    EXPECT_FALSE(knownLanguages("qt:zz"));
    EXPECT_FALSE(setLanguage("qt:zz"));
    EXPECT_EQ(language(), kGerman);
}

TEST(Catalog, PluralFormsByTheCatalogsOwnRule) {
    // Three forms: 1; 2 to 4 and 22 to 24, 32 to 34 ...; the rest (0, 5 to 21, 25 ...).
    const struct {
        unsigned long n;
        const char* trial;
        const char* english;
        const char* german;
    } cases[] = {
        {1, "1 m-c", "1 month", "1 Monat"},
        {2, "2 m-ce", "2 months", "2 Monate"},
        {4, "4 m-ce", "4 months", "4 Monate"},
        {5, "5 m-cy", "5 months", "5 Monate"},
        {12, "12 m-cy", "12 months", "12 Monate"},
        {22, "22 m-ce", "22 months", "22 Monate"},
        {0, "0 m-cy", "0 months", "0 Monate"},
    };
    for (const auto& c : cases) {
        const std::string n = std::to_string(c.n);
        const auto months = [&] { return trn("%s Monat", "%s Monate", c.n, {n}); };
        EXPECT_EQ(months(), c.german);
        {
            LanguageScope english("en");
            EXPECT_EQ(months(), c.english);
        }
        LanguageScope trial("qt");
        EXPECT_EQ(months(), c.trial) << c.n;
    }
}

TEST(Catalog, AContextMakesAShortTextAnEntryOfItsOwn) {
    EXPECT_EQ(trc("quarter notice", "Spieler"), "Spieler");
    EXPECT_EQ(trc("bidder's box", "Spieler"), "Spieler");
    LanguageScope trial("qt");
    EXPECT_EQ(trc("quarter notice", "Spieler"), "Armator");
    EXPECT_EQ(trc("bidder's box", "Spieler"), "Bidder");  // the trial has none: English
    EXPECT_EQ(tr("Spieler"), "Spieler");                  // no entry without a context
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
        // A language without a catalog: English, which its player is likelier to read than German.
        {{"", "", "", "zz_ZZ.UTF-8"}, "en"},
        {{"", "", "", "fr_FR.UTF-8"}, "en"},
        {{"", "", "", "C.UTF-8"}, "de"},
        {{"", "", "", "en_GB@euro"}, "en"},
        {{"", "", "", "en"}, "en"},
        // LC_ALL before LC_MESSAGES before LANG, whichever is set first.
        {{"", "en_GB.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8"}, "en"},
        {{"", "", "en_AU.UTF-8", "de_DE.UTF-8"}, "en"},
        {{"", "de_AT.UTF-8", "", "en_US.UTF-8"}, "de"},
        // LANGUAGE first, every entry there is a language for, in its order up
        // to German, then the locale; not under C or no locale.
        {{"en", "", "", "de_DE.UTF-8"}, "en:de"},
        {{"zz:en:de", "", "", "zz_ZZ.UTF-8"}, "en:de"},
        {{"zz:de:en", "", "", "en_GB.UTF-8"}, "de"},
        {{"zz_YY:zz", "", "", "en_US.UTF-8"}, "en"},
        {{":en:", "", "", "zz_ZZ.UTF-8"}, "en"},
        {{"qt:en", "", "", "de_DE.UTF-8"}, "qt:en:de"},
        {{"zz:qt", "", "", "zz_ZZ.UTF-8"}, "qt"},
        {{"qt:de:en", "", "", "zz_ZZ.UTF-8"}, "qt:de"},
        {{"qt_QT:qt", "", "", "qt_QT.UTF-8"}, "qt"},
        {{"en", "", "", "C"}, "de"},
        {{"en", "POSIX", "", "de_DE.UTF-8"}, "de"},
        {{"en", "", "", ""}, "de"},
        {{"en", "", "", "C.UTF-8"}, "en"},
        {{"zz", "", "", "C.UTF-8"}, "en"},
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
