// SPDX-License-Identifier: GPL-3.0-or-later
// The test command's check of the translators' catalogs: each holds the
// template's texts and no others, and every translation is made of
// characters of code page 437 and fits where the game shows it. The
// template's comments say where that is, by the rule that opens them:
//   TRANSLATORS: width N      every line of the text at most N characters
//   TRANSLATORS: choice box   a choice box ("Title| Option * Option *1"): the
//                             same options and first choice, hot letters that
//                             differ, and a box within the screen
//   TRANSLATORS: any width    not on the game's screen
// and without a rule, every line at most as long as the German text's longest.
// A text that only the page around the game uses (web/) is never on the
// screen: it may be of any width and hold any character.
//   check_catalogs po/sevantik.pot po/CODE.po ...
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/catalogs/po_file.h"
#include "ui/choice_box.h"

namespace {

using namespace sevantik;

struct Rule {
    enum class Kind { Width, ChoiceBox, Any } kind = Kind::Width;
    int width = 0;
    std::string said;  // how the rule was written, for the messages
};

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

int widest(const std::string& cp437Text) {
    int most = 0;
    for (const std::string& line : linesOf(cp437Text)) most = std::max(most, static_cast<int>(line.size()));
    return most;
}

/// The rule of an entry, from the first words of its TRANSLATORS comments.
std::optional<Rule> ruleOf(const po::Entry& entry, const std::string& germanCp437, std::string& problem) {
    std::optional<Rule> rule;
    for (const std::string& comment : entry.comments) {
        constexpr std::string_view kTag = "TRANSLATORS:";
        if (!comment.starts_with(kTag)) continue;
        std::string clause = comment.substr(kTag.size());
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
            try {
                std::size_t end = 0;
                found.width = std::stoi(clause.substr(6), &end);
                if (end != clause.size() - 6 || found.width < 1) throw std::invalid_argument(clause);
            } catch (const std::exception&) {
                problem = "\"" + found.said + "\" names no width";
                return std::nullopt;
            }
        } else {
            continue;  // a comment that only explains
        }
        // One text at several calls: the narrowest field counts.
        if (rule && (rule->kind != found.kind || (found.kind == Rule::Kind::Width && found.width >= rule->width)))
            continue;
        rule = found;
    }
    if (!rule) rule = Rule{Rule::Kind::Width, widest(germanCp437), "the German text's width"};
    return rule;
}

/// What is wrong with a choice box's description, "" when nothing.
std::string choiceBoxProblem(const std::string& text, const std::string& german) {
    const ChoiceBoxLayout box = ChoiceBoxLayout::of(text), was = ChoiceBoxLayout::of(german);
    if (box.options.size() != was.options.size())
        return "has " + std::to_string(box.options.size()) + " options where the German has " +
               std::to_string(was.options.size()) + " (titles end in |, options in *)";
    if (text.empty() || text.back() != german.back())
        return std::string("must end in the number of the option chosen at first, ") + german.back();
    for (std::size_t i = 0; i < box.hotLetters.size(); ++i) {
        if (box.hotLetters.find(box.hotLetters[i]) != i)
            return std::string("has two options under the key ") + box.hotLetters[i] +
                   " (an option's first letter chooses it)";
    }
    const int fieldRight = box.frameLeft.back() + 8 * box.fieldWidth + 3;
    if (box.x1 < 0 || box.xR + 2 > 319 || box.frameLeft.front() - 3 < 0 || fieldRight > 319)
        return "makes a box wider than the screen (at most 34 characters a title)";
    return "";
}

struct Checker {
    int failures = 0;
    void fail(const std::string& where, const std::string& what) {
        std::fprintf(stderr, "%s: %s\n", where.c_str(), what.c_str());
        ++failures;
    }

    /// Whether the translation fits by the rule; says why not.
    void checkFit(const std::string& where, const std::string& text, const std::string& german, const Rule& rule) {
        // Appended piece by piece: "literal" + string draws a -Wrestrict false alarm from g++ 12 at -O3.
        std::string shown = "\"";
        shown += text.substr(0, 40);
        shown += text.size() > 40 ? "...\"" : "\"";
        if (rule.kind == Rule::Kind::Width && widest(text) > rule.width) {
            fail(where, shown + " is " + std::to_string(widest(text)) + " characters wide where the game gives it " +
                            std::to_string(rule.width) + " (" + rule.said + ")");
        } else if (rule.kind == Rule::Kind::ChoiceBox) {
            const std::string problem = choiceBoxProblem(text, german);
            if (!problem.empty()) fail(where, shown + " " + problem);
        }
    }
};

constexpr const char* kMerge = " (bash tools/update_catalogs.sh merges the catalogs)";

std::string codeOf(const std::string& path) { return std::filesystem::path(path).stem().string(); }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: check_catalogs TEMPLATE.pot [po/CODE.po ...]\n");
        return 2;
    }
    Checker check;
    struct Text {
        std::string german;  // code page 437
        Rule rule;
        bool page = false;  // only the page shows it
    };
    std::map<std::string, Text> texts;  // by msgid
    try {
        for (const po::Entry& entry : po::read(argv[1])) {
            if (entry.msgid.empty()) continue;
            const std::string where = std::string(argv[1]) + ":" + std::to_string(entry.line);
            Text text;
            if (entry.onlyOnThePage()) {
                text.page = true;
                texts.emplace(entry.msgid, text);
                continue;
            }
            try {
                text.german = po::codePage437(entry.msgid, "the German text");
            } catch (const po::Error& error) {
                check.fail(where, error.what());
                continue;
            }
            std::string problem;
            const auto rule = ruleOf(entry, text.german, problem);
            if (!rule) {
                check.fail(where, problem);
                continue;
            }
            text.rule = *rule;
            if (text.rule.kind == Rule::Kind::ChoiceBox)
                check.checkFit(where + " (German)", text.german, text.german, text.rule);
            texts.emplace(entry.msgid, text);
        }
        for (int i = 2; i < argc; ++i) {
            const std::string path = argv[i];
            std::set<std::string> seen;
            for (const po::Entry& entry : po::read(path)) {
                const std::string where = path + ":" + std::to_string(entry.line);
                if (entry.msgid.empty()) {
                    if (po::headerField(entry.msgstr, "Language") != codeOf(path))
                        check.fail(where, "the header's Language must be " + codeOf(path) + ", the file's name");
                    continue;
                }
                seen.insert(entry.msgid);
                const auto found = texts.find(entry.msgid);
                if (found == texts.end()) {
                    check.fail(where, std::string("a text the template does not have").append(kMerge));
                    continue;
                }
                if (!entry.translated()) continue;  // the game shows the German text
                if (found->second.page) continue;
                std::string text;
                try {
                    text = po::codePage437(entry.msgstr, "the translation");
                } catch (const po::Error& error) {
                    check.fail(where, error.what());
                    continue;
                }
                check.checkFit(where, text, found->second.german, found->second.rule);
            }
            for (const auto& [msgid, text] : texts) {
                if (!seen.contains(msgid))
                    check.fail(path, std::string("lacks \"").append(msgid.substr(0, 40)).append("\"").append(kMerge));
            }
        }
    } catch (const po::Error& error) {
        check.fail("check_catalogs", error.what());
    }
    return check.failures == 0 ? 0 : 1;
}
