// SPDX-License-Identifier: GPL-3.0-or-later
// The translators' catalogs (po/*.po) and the template (po/sevantik.pot) as
// gettext's own library reads them (libgettextpo), for the build's table and
// the catalogs' checks. Whatever the library finds wrong (a line that is no
// catalog's, a text twice, a format or plural form that does not fit) is
// collected as a problem with its file and line, and reading goes on, so
// that one run names every problem.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sevantik::po {

/// Something wrong with a catalog: where ("po/fr.po:12"), and what.
struct Problem {
    std::string where;
    std::string what;
};

struct Message {
    std::optional<std::string> context;      ///< msgctxt
    std::string msgid;                       ///< the German text, UTF-8
    std::optional<std::string> msgidPlural;  ///< the German plural, for a text with plural forms
    std::vector<std::string> msgstr;         ///< the translation; one a plural form where there are forms
    std::vector<std::string> comments;       ///< what the sources say beside the call (#.), a line each
    std::vector<std::string> references;     ///< the source files that use it (#:), without line numbers
    bool fuzzy = false;
    int line = 0;  ///< where its msgid stands in the file

    /// Whether the game shows the translation: every form is there and it is not fuzzy.
    bool translated() const;
    /// Whether the page around the game (web/) uses the text.
    bool onThePage() const;
    /// Whether only the page uses it: then it is never on the game's screen
    /// and may hold any character, not only those of code page 437.
    bool onlyOnThePage() const;
    /// The message's key as gettext keys it: the context and "\4" before the
    /// msgid where it has a context.
    std::string key() const;
    /// "po/fr.po:12"
    std::string where(const std::string& path) const { return path + ":" + std::to_string(line); }
    /// How a problem names it: its context and the first characters of its msgid.
    std::string shown() const;
};

struct Catalog {
    std::string path;
    std::string header;             ///< the header entry's text; "" when it has none
    std::vector<Message> messages;  ///< in their order, neither the header nor obsolete (#~) entries

    /// A field of the header ("Language"); none when missing.
    std::optional<std::string> headerField(const char* field) const;
};

/// Reads a catalog or the template; every problem the library reports,
/// and every check it makes of a catalog as `msgfmt --check` makes them
/// (formats, plural forms, the header), is added to `problems`. None when
/// the file cannot be read at all.
std::optional<Catalog> read(const std::string& path, std::vector<Problem>& problems);

/// The plural forms of a catalog's header ("nplurals=3; plural=EXPR;"):
/// how many and the expression, as written. None where the header has none.
struct PluralForms {
    int count = 0;
    std::string expression;
};
std::optional<PluralForms> pluralForms(const Catalog& catalog);

/// UTF-8 text in code page 437; none, and what is wrong in `problem`, when
/// a character is no character of the code page (or a byte is no UTF-8).
std::optional<std::string> codePage437(std::string_view utf8, std::string& problem);

}  // namespace sevantik::po
