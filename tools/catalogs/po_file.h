// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the translators' catalogs (po/*.po) and the template (po/sevantik.pot),
// for the build's table and the checks of the test command.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sevantik::po {

/// A catalog that cannot be read as one, the file and the line named.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Entry {
    std::string msgid;          ///< the German text, UTF-8; "" for the header
    std::string msgstr;         ///< the translation, UTF-8; "" while there is none
    std::vector<std::string> comments;  ///< what the sources say beside the call (#.)
    std::vector<std::string> flags;     ///< fuzzy, c-format, ... (#,)
    std::vector<std::string> references;  ///< the source files that use it (#:), without line numbers
    bool plural = false;        ///< has msgid_plural: the game uses none
    bool context = false;       ///< has msgctxt: the game uses none
    int line = 0;               ///< where its msgid stands

    bool fuzzy() const;
    /// Whether the game shows the translation: one is there and it is not fuzzy.
    bool translated() const { return !msgstr.empty() && !fuzzy(); }
    /// Whether the page around the game (web/) uses the text.
    bool onThePage() const;
    /// Whether only the page uses it: then it is never on the game's screen
    /// and may hold any character, not only those of code page 437.
    bool onlyOnThePage() const;
};

/// The entries of a catalog in their order, the header first if there is
/// one; obsolete entries (#~) are left out. `name` names the file in errors.
std::vector<Entry> parse(std::string_view text, const std::string& name);
/// The same from a file.
std::vector<Entry> read(const std::string& path);

/// UTF-8 text in code page 437; throws Error naming `where` and the first
/// character the code page lacks (or a byte that is not UTF-8).
std::string codePage437(const std::string& utf8, const std::string& where);

/// A header field of the header entry's text ("Language"); "" when missing.
std::string headerField(const std::string& header, std::string_view field);

}  // namespace sevantik::po
