// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/catalogs/catalog_rules.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "ui/choice_box_layout.h"

namespace sevantik::catalogs {

namespace {

// Checks translations against the German template and gathers those that may be shown.
// readTemplate comes first: it turns each template message into its German forms plus one rule,
// and the map it returns is what readCatalog holds every catalog against. Both convert texts to
// code page 437 before misfit measures them, since widths are counted in bytes. Faults are
// appended to the caller's `problems` instead of ending the run, so one pass names as many as it
// can; an entry with a fault of its own is mostly left out of the result while the rest is still
// read.
constexpr const char* kMerge = " (bash tools/update_catalogs.sh merges the catalogs)";

// There is always at least one line: an empty text gives one empty line, and "a\n" gives "a" and
// an empty one.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines(1);
    for (const char c : text) {
        if (c == '\n') {
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

// Counts bytes, which equal characters only in code page 437; in UTF-8 an umlaut would count as
// two.
int widest(const std::string& cp437Text) {
    int most = 0;
    for (const std::string& line : linesOf(cp437Text)) most = std::max(most, static_cast<int>(line.size()));
    return most;
}

/// The rules the comments of an entry name, by the first words of its TRANSLATORS comments.
std::vector<Rule> rulesOf(const po::Message& message, std::string& problem) {
    std::vector<Rule> rules;
    for (const std::string& comment : message.comments) {
        constexpr std::string_view kTag = "TRANSLATORS:";
        if (!comment.starts_with(kTag)) continue;
        std::string clause = comment.substr(kTag.size());
        // Only the words before the first semicolon are the rule: "TRANSLATORS: width 12; the
        // menu" leaves "width 12". Without a semicolon find gives npos, which min turns into the
        // length, so nothing is erased.
        clause.erase(std::min(clause.find(';'), clause.size()));
        clause.erase(0, clause.find_first_not_of(' '));
        clause.erase(clause.find_last_not_of(' ') + 1);
        Rule found;
        found.said = "TRANSLATORS: " + clause;
        if (clause == "any width") {
            found.kind = Rule::Kind::Any;
        } else if (clause == "choice box") {
            found.kind = Rule::Kind::ChoiceBox;
        } else if (clause.starts_with("width ")) {
            // stoi throws on text without a number and on one too large for int; both end in the
            // catch below. It also stops quietly at the first character that is no digit, so `end`
            // must reach the clause's end: "width 12x" is refused, as is "width 0".
            try {
                std::size_t end = 0;
                found.width = std::stoi(clause.substr(6), &end);
                if (end != clause.size() - 6 || found.width < 1) throw std::invalid_argument(clause);
            } catch (const std::exception&) {
                problem = "\"" + found.said + "\" names no width";
                // An empty list also means "no rule given", so the caller has to look at `problem`
                // to tell the two apart.
                return {};
            }
        } else {
            continue;  // a comment that only explains
        }
        // Places that state the same rule count once; what stays in the list are rules that differ
        // in their wording.
        const bool known = std::any_of(rules.begin(), rules.end(), [&](const Rule& r) { return r.said == found.said; });
        if (!known) rules.push_back(found);
    }
    return rules;
}

/// What is wrong with a choice box's description, "" when nothing.
std::string choiceBoxProblem(const std::string& text, const std::string& german) {
    const ChoiceBoxLayout box = ChoiceBoxLayout::of(text), was = ChoiceBoxLayout::of(german);
    if (box.options.size() != was.options.size())
        return "has " + std::to_string(box.options.size()) + " options where the German has " +
               std::to_string(was.options.size()) + " (titles end in |, options in *)";
    // The description's last character is the number of the first choice, so comparing that one
    // character is enough.
    if (text.empty() || text.back() != german.back())
        return std::string("must end in the number of the option chosen at first, ") + german.back();
    // find gives the first place of a letter, so a repeated one is found before its own index:
    // with "ABA", index 2 finds 0.
    for (std::size_t i = 0; i < box.hotLetters.size(); ++i) {
        if (box.hotLetters.find(box.hotLetters[i]) != i)
            return std::string("has two options under the key ") + box.hotLetters[i] +
                   " (an option's first letter chooses it)";
    }
    // The last field's right edge: 8 columns a character and 3 more beyond the text, so a field of
    // 10 characters ends 83 to the right of its left edge.
    const int fieldRight = box.frameLeft.back() + 8 * box.fieldWidth + 3;
    if (box.x1 < 0 || box.xR + 2 > 319 || box.frameLeft.front() - 3 < 0 || fieldRight > 319)
        return "makes a box wider than the screen (at most 34 characters a title)";
    return "";
}

// Keeps a message on one line: at most 40 characters, line ends shown as "|", and dots only where
// something was cut off.
std::string shownText(const std::string& text) {
    std::string shown = text.substr(0, 40);
    std::replace(shown.begin(), shown.end(), '\n', '|');
    return "\"" + shown + (text.size() > 40 ? "...\"" : "\"");
}

/// Why a translation does not fit by the rule; "" when it does.
std::string misfit(const std::string& text, const std::string& german, const Rule& rule) {
    // The limit itself still fits: with width 12, a line of 12 passes and one of 13 does not.
    // Kind::Any meets neither test and so always fits.
    if (rule.kind == Rule::Kind::Width && widest(text) > rule.width) {
        return shownText(text) + " is " + std::to_string(widest(text)) + " characters wide where the game gives it " +
               std::to_string(rule.width) + " (" + rule.said + ")";
    }
    if (rule.kind == Rule::Kind::ChoiceBox) {
        const std::string problem = choiceBoxProblem(text, german);
        if (!problem.empty()) return shownText(text) + " " + problem;
    }
    return "";
}

/// The plural expression goes into the build's table as C++ code: only what
/// gettext's expressions are made of may stand in it.
bool plainExpression(const std::string& expression) {
    // Looks at characters, not at syntax: "n != 1" passes, while a semicolon, a quote, a brace or
    // a letter other than n is refused.
    return std::all_of(expression.begin(), expression.end(), [](char c) {
        return c == 'n' || (c >= '0' && c <= '9') ||
               std::string_view(" \t()?:!=<>&|%+-*/").find(c) != std::string_view::npos;
    });
}

/// A language code names a file and a picture folder: letters, digits and "_" (en, pt_BR).
bool goodCode(const std::string& code) {
    // Hyphens, dots and slashes are refused, so "pt-BR" is no code while "pt_BR" is.
    return !code.empty() && std::all_of(code.begin(), code.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

}  // namespace

// A message whose German text or rule is faulty is missing from the map, so a catalog checked
// against that map gets its entry reported as one the template does not have.
std::map<std::string, TemplateText> readTemplate(const std::string& path, std::vector<po::Problem>& problems) {
    std::map<std::string, TemplateText> texts;
    const auto catalog = po::read(path, problems);
    if (!catalog) return texts;
    for (const po::Message& message : catalog->messages) {
        const std::string where = message.where(path);
        TemplateText text;
        text.plural = message.msgidPlural.has_value();
        // Page texts are not converted, as they may hold characters the code page lacks. Their
        // `german` stays empty, and readCatalog must skip them before it uses that list.
        if (message.onlyOnThePage()) {
            text.page = true;
            texts.emplace(message.key(), text);
            continue;
        }
        bool good = true;
        // The order matters: readCatalog takes index 0 as the singular and index 1 as the plural.
        std::vector<std::string> forms{message.msgid};
        if (message.msgidPlural) forms.push_back(*message.msgidPlural);
        for (const std::string& form : forms) {
            std::string problem;
            const auto german = po::codePage437(form, problem);
            if (!german) {
                problems.push_back({where, "the German text: " + problem});
                good = false;
                break;
            }
            text.german.push_back(*german);
        }
        if (!good) continue;
        std::string problem;
        const std::vector<Rule> rules = rulesOf(message, problem);
        if (!problem.empty()) {
            problems.push_back({where, problem});
            continue;
        }
        // Reported, but the text is kept, so that the catalogs' translations of it are still
        // checked.
        if (rules.size() > 1) {
            std::string said;
            for (const Rule& r : rules) said += (said.empty() ? "" : ", ") + r.said;
            problems.push_back({where, message.shown() + " has rules that differ (" + said +
                                           "): where a text is shown in places of different widths, each place "
                                           "needs a context of its own (msgctxt)"});
        }
        // Without a rule, the wider German form sets the limit for all forms: with forms of 5 and
        // 7 characters, each translated form may have 7.
        int germanWidth = 0;
        for (const std::string& form : text.german) germanWidth = std::max(germanWidth, widest(form));
        text.rule = rules.empty() ? Rule{Rule::Kind::Width, germanWidth, "the German text's width"} : rules.front();
        // Rules that differ were named above; the catalogs are checked by the narrowest.
        for (const Rule& r : rules) {
            // Only widths are compared: of 20 and 12, 12 is taken. If the first rule is of another
            // kind, it stays.
            if (r.kind == Rule::Kind::Width && text.rule.kind == Rule::Kind::Width && r.width < text.rule.width)
                text.rule = r;
        }
        // Compared with itself, the German has the right options and ending, so only a repeated
        // hot letter or a box that is too wide can show up here.
        if (text.rule.kind == Rule::Kind::ChoiceBox) {
            const std::string wrong = misfit(text.german.front(), text.german.front(), text.rule);
            if (!wrong.empty()) problems.push_back({where + " (German)", wrong});
        }
        texts.emplace(message.key(), text);
    }
    return texts;
}

// Gives nothing only when the file's name is no catalog code or the file can't be read. With any
// other fault the translations still come back without the faulty entries, so a caller must look
// at `problems` as well as at the result.
std::optional<Translations> readCatalog(const std::string& path, const std::map<std::string, TemplateText>& texts,
                                        std::vector<po::Problem>& problems, bool partial) {
    Translations out;
    out.code = std::filesystem::path(path).stem().string();
    if (!goodCode(out.code) || out.code == "de") {
        problems.push_back({path, "a catalog is named by its language's code (en.po, pt_BR.po), German has none"});
        return std::nullopt;
    }
    const auto catalog = po::read(path, problems);
    if (!catalog) return std::nullopt;
    if (catalog->headerField("Language").value_or("") != out.code)
        problems.push_back({path + ":1", "the header's Language must be " + out.code + ", the file's name"});
    const auto forms = po::pluralForms(*catalog);
    // When the header has no plural forms, or the expression is refused, `out` keeps its defaults
    // of 2 forms and "n != 1".
    if (forms && plainExpression(forms->expression)) {
        out.pluralCount = forms->count;
        out.pluralExpression = forms->expression;
    } else if (forms) {
        problems.push_back({path + ":1", "the plural expression \"" + forms->expression +
                                             "\" holds more than n, numbers and C's operators"});
    }
    std::set<std::string> seen;
    for (const po::Message& message : catalog->messages) {
        const std::string where = message.where(path);
        // Noted before any check, so that an entry with a fault is not reported a second time as
        // lacking.
        seen.insert(message.key());
        const auto found = texts.find(message.key());
        if (found == texts.end()) {
            problems.push_back({where, message.shown() + ": a text the template does not have" + kMerge});
            continue;
        }
        const TemplateText& text = found->second;
        if (text.plural != message.msgidPlural.has_value()) {
            problems.push_back({where, message.shown() +
                                           (text.plural ? " has plural forms in the template"
                                                        : " has no plural forms in the template") +
                                           kMerge});
            continue;
        }
        if (text.plural && !forms) {
            problems.push_back({where, "a text with plural forms, and the header has no Plural-Forms"});
            continue;
        }
        if (!message.translated()) continue;  // the game shows the next language's text
        // The page's texts stay in UTF-8 and are keyed by the German alone, so those with a
        // context or plural forms are not among them. A text used on both page and screen goes on
        // to the screen checks below.
        if (!message.context && message.onThePage() && !text.plural)
            out.page.emplace(message.msgid, message.msgstr.front());
        if (text.page) continue;
        Translations::Text shown;
        shown.plural = text.plural;
        bool good = true;
        // All forms are tried even after one fails, so each bad form is named; a single bad one
        // keeps the whole entry out of `screen`.
        for (std::size_t i = 0; i < message.msgstr.size(); ++i) {
            std::string problem;
            const auto translation = po::codePage437(message.msgstr[i], problem);
            const std::string form = text.plural ? " (msgstr[" + std::to_string(i) + "])" : "";
            if (!translation) {
                problems.push_back({where, "the translation" + form + ": " + problem});
                good = false;
                continue;
            }
            // A plural form is measured against the German form of its number: the plural's where the German has one.
            const std::string& german =
                text.german[std::min<std::size_t>(text.plural && i > 0 ? 1 : 0, text.german.size() - 1)];
            // The German form matters only for a choice box; a width is already in the rule. For a
            // text with plural forms, msgstr[2] is paired with the German plural.
            const std::string wrong = misfit(*translation, german, text.rule);
            if (!wrong.empty()) {
                problems.push_back({where, wrong + form});
                good = false;
            }
            shown.forms.push_back(*translation);
        }
        // The game looks a text up by its German in the code page, after its context.
        std::string problem;
        const auto context = po::codePage437(message.context.value_or(""), problem);
        if (!context) {
            problems.push_back({where, "the context: " + problem});
            good = false;
        }
        if (good) {
            // message.key() served to find the template's text; the game's key is built anew from
            // converted parts. For plural texts it holds the singular alone.
            const std::string key = message.context ? *context + '\4' + text.german.front() : text.german.front();
            out.screen.emplace(key, std::move(shown));
        }
    }
    // Untranslated entries count as present; only those absent from the file are reported. The
    // "\4" between context and text becomes a space to be readable.
    for (const auto& [key, text] : texts) {
        if (!partial && !seen.contains(key)) {
            std::string name = key;
            std::replace(name.begin(), name.end(), '\4', ' ');
            problems.push_back({path, "lacks \"" + name.substr(0, 40) + "\"" + kMerge});
        }
    }
    return out;
}

}  // namespace sevantik::catalogs
