// SPDX-License-Identifier: GPL-3.0-or-later
// One line of a script or recording read into its events, and the cutting
// of a text into lines: shared by the script reader and the search for a
// recording's damaged tail, which read the same lines by the same rules.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/script.h"

namespace sevantik {

/// What the lines so far have said of the lines to come.
struct LineContext {
    int seen = 0;             // lines that were neither blank nor comments
    bool eventsBegun = false;  // a recording's settings stand before its input
    // Where the line stands in the text, and where the next begins.
    std::size_t at = 0;
    std::size_t next = 0;
    // The first reading checks the order of the lines; a later one has the settings already.
    bool checking = true;
};

/// The events of one line, appended to `out`; settings lines go to
/// `settings`, and with `settingsAsEvents` also to `out`.
void parseLine(std::string_view text, int line, LineContext& context, ScriptSettings& settings,
               std::vector<ScriptEvent>& out, bool settingsAsEvents);

/// How long the line at `pos` may be: a snapshot line holds a whole game and may be longer.
std::size_t lineMostBytes(const std::string& text, std::size_t pos);

/// Cuts the next line out of `text` from `pos`; false at the end.
bool nextLine(const std::string& text, std::size_t& pos, int& line, std::string_view& out);

/// Throws FatalError when `size` bytes are more than a script may hold; `name` says what is read.
void checkSize(std::size_t size, const std::string& name);

}  // namespace sevantik
