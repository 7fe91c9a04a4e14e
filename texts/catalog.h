// SPDX-License-Identifier: GPL-3.0-or-later
// The game's texts in the player's language. Every text is written in the
// sources in German, in UTF-8, and looked up by that German text (and its
// context, where it has one) in the catalogs of the current languages
// (po/CODE.po, made into a table by the build): the languages the user
// asked for, entry by entry, then English, then German. German needs no
// catalog: its texts are the sources' own.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sevantik {

/// The game's own language.
inline constexpr std::string_view kGerman = "de";

/// The languages the texts are shown in, most wanted first, as set: "de",
/// a catalog's code ("en"), or several with colons ("fr:it").
const std::string& language();
/// Shows the texts in `codes` from now on: a text each catalog in turn has
/// no translation for comes from the next, then from English, then German
/// ("fr" is French, else English, else German; "fr:de" never English).
/// False, and nothing changes, when a code is neither German nor a catalog's.
bool setLanguage(std::string_view codes);
/// Whether `codes` are languages setLanguage takes.
bool knownLanguages(std::string_view codes);
/// The catalogs' codes a text is looked for in, in their order: "fr:it" is
/// fr, it, en; German, which ends every list, is not named.
std::vector<std::string> languageOrder();
/// "de" first, then every catalog's code.
std::vector<std::string> languages();
/// The languages as the help names them: "de|en".
std::string languageList();

/// The language a name from the user's settings or the browser stands for:
/// "en_GB.UTF-8", "en-GB" and "en" all ask for "en_GB" if there is such a
/// catalog, else for "en"; none when neither is German or a catalog.
std::optional<std::string> knownLanguage(std::string_view name);

/// The user's language settings, as the environment has them.
struct LanguageSettings {
    std::string_view language;  ///< LANGUAGE: a colon list, most wanted first
    std::string_view lcAll;
    std::string_view lcMessages;
    std::string_view lang;
};
/// The languages those settings ask for, read as gettext reads them: the
/// entries of LANGUAGE in their order, then the locale (the first of LC_ALL,
/// LC_MESSAGES and LANG that is set); those that are German or have a
/// catalog, in that order ("fr:it"), up to German. As in gettext, LANGUAGE
/// counts only when a locale other than C or POSIX is set. German when no
/// such locale is set; English when one is, but no language of it has a
/// catalog (a French player is likelier to read English than German).
std::string chooseLanguage(const LanguageSettings& settings);

/// A text of the game in the current language, in code page 437 as the
/// screens write it: the catalog's entry for the German text, or the German
/// text itself where the catalog has none.
std::string tr(const char* germanUtf8);
/// The same for a text with gaps: each %s takes the next value (%2$s the
/// second, for a translation that needs another order), %% is a %. The
/// values are code page 437 text.
std::string trf(const char* germanUtf8, std::initializer_list<std::string_view> values);
/// A text of the game in a context: a short German text used in places that
/// differ (in width or meaning) is an entry of its own in each context.
std::string trc(const char* context, const char* germanUtf8);
/// The same with gaps, as trf fills them.
std::string trcf(const char* context, const char* germanUtf8, std::initializer_list<std::string_view> values);
/// A text that counts something: the form for `n` in the current language
/// (German: `singular` for 1, else `plural`), its gaps filled as trf fills
/// them; the number itself is one of the values, written as the screen shows it.
std::string trn(const char* singularUtf8, const char* pluralUtf8, unsigned long n,
                std::initializer_list<std::string_view> values);
/// A text for the terminal or the page rather than the game's screen, as
/// UTF-8 with its line ends; its gaps filled as trf fills them, with UTF-8 values.
std::string trTerminal(const char* germanUtf8, std::initializer_list<std::string_view> values = {});
/// A German text that came as data (a name from the rule tables, in code
/// page 437), in the current language.
std::string translate(std::string_view germanCp437);
/// The same in a context ("a ship type's name inside a sentence").
std::string translateIn(const char* context, std::string_view germanCp437);
/// Marks a German literal that is data, so that the catalogs hold it: its
/// code page 437 form, untranslated (translate() translates it where it is shown).
std::string N_(const char* germanUtf8);
/// The same for data translated in a context (translateIn()).
std::string NC_(const char* context, const char* germanUtf8);

}  // namespace sevantik
