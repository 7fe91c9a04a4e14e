// SPDX-License-Identifier: GPL-3.0-or-later
// The rules every catalog keeps, for the build (which makes no table from a
// catalog that breaks one) and the test command alike: each catalog holds
// the template's texts and no others, and every translation is made of
// characters of code page 437 and fits where the game shows it. The
// template's comments say where that is, by the rule that opens them:
//   TRANSLATORS: width N      every line of the text at most N characters
//   TRANSLATORS: choice box   a choice box ("Title| Option * Option *1"): the
//                             same options and first choice, hot letters that
//                             differ, and a box within the screen
//   TRANSLATORS: any width    not on the game's screen
// and without a rule, every line at most as long as the German text's
// longest. One text has one rule: places that give it different ones need
// a context (msgctxt) each. A text that only the page around the game uses
// (web/) is never on the screen: it may be of any width and hold any character.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/catalogs/po_catalog.h"

namespace sevantik::catalogs {

struct Rule {
    enum class Kind { Width, ChoiceBox, Any } kind = Kind::Width;
    int width = 0;
    std::string said;  ///< how the rule was written, for the messages
};

/// A text of the template: its German forms in code page 437 and its rule.
struct TemplateText {
    std::vector<std::string> german;  ///< the msgid, and the msgid_plural where there is one
    Rule rule;
    bool page = false;  ///< only the page shows it
    bool plural = false;
};

/// The template's texts by their key (context "\4" msgid); what is wrong
/// with the template itself goes to `problems`.
std::map<std::string, TemplateText> readTemplate(const std::string& path, std::vector<po::Problem>& problems);

/// A catalog's translations as the game and the page take them.
struct Translations {
    std::string code;  ///< the file's name: po/en.po is "en"
    struct Text {
        std::vector<std::string> forms;  ///< code page 437; one a plural form for a text with plural forms
        bool plural = false;
    };
    std::map<std::string, Text> screen;       ///< by key in code page 437; translated entries only
    std::map<std::string, std::string> page;  ///< the page's texts by their German, UTF-8
    int pluralCount = 2;                      ///< the catalog's nplurals
    std::string pluralExpression = "n != 1";  ///< its plural expression, in C's syntax
};

/// A catalog read and checked against the template: every problem goes to
/// `problems`, and the translations are what the game may show of it. A
/// `partial` catalog may leave the template's texts out (the tests' trial
/// catalog); any other must hold them all, as msgmerge leaves it.
std::optional<Translations> readCatalog(const std::string& path, const std::map<std::string, TemplateText>& texts,
                                        std::vector<po::Problem>& problems, bool partial = false);

}  // namespace sevantik::catalogs
