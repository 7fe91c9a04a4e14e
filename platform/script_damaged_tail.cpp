// SPDX-License-Identifier: GPL-3.0-or-later
// The search for a recording's damaged tail: what a crash, a power cut or a
// full disk left of the last wait's write, which may be dropped.
#include "platform/script.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"
#include "platform/script_line.h"
#include "texts/catalog.h"

namespace sevantik {

namespace {

/// A line that the recording writes in one write of its own, between two
/// waits, or the line that ends a wait's write: after it the file is whole.
bool endsAWrite(std::string_view line) { return line.starts_with("step ") || line.starts_with("snapshot "); }

/// True when the text ends with the last line of a write, as every recording
/// that was not cut short does: then nothing need be looked for in its tail.
bool endsWithWholeWait(const std::string& text) {
    if (text.empty() || text.back() != '\n') return false;
    const std::size_t start = text.rfind('\n', text.size() - 2);
    return endsAWrite(std::string_view(text).substr(start == std::string::npos ? 0 : start + 1));
}

}  // namespace

std::optional<DamagedTail> damagedTail(const std::string& text) {
    if (text.size() > kScriptMostBytes || endsWithWholeWait(text)) return std::nullopt;
    LineContext context;
    ScriptSettings settings;
    std::vector<ScriptEvent> events;
    std::size_t wholeWaits = 0;
    std::optional<DamagedTail> damage;
    int line = 0;
    int unendedWait = 0;  // the first input line after the last whole wait
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t newline = text.find('\n', pos);
        const bool ended = newline != std::string::npos;
        const std::size_t end = ended ? newline : text.size();
        const std::string_view lineText = std::string_view(text).substr(pos, end - pos);
        ++line;
        std::string reason;
        bool whole = false;  // the line ends a write: a wait's, or a snapshot's of its own
        if (lineText.size() > lineMostBytes(text, pos)) {
            reason = trTerminal("input script line %s: %s",
                                {std::to_string(line), trTerminal("longer than %s bytes",
                                                                  {std::to_string(lineMostBytes(text, pos))})});
        } else if (!damage) {
            try {
                context.at = pos;
                context.next = end + 1;
                parseLine(lineText, line, context, settings, events, false);
                const bool step = !events.empty() && events.back().kind == ScriptEvent::Kind::Step;
                whole = step || lineText.starts_with("snapshot ");
                if (!events.empty() && !step && unendedWait == 0) unendedWait = line;
                events.clear();
            } catch (const FatalError& error) {
                reason = error.what();
            }
        } else {
            // Past the damage only a whole write matters, which would put the damage before it.
            whole = endsAWrite(lineText);
        }
        if (!damage) {
            if (reason.empty() && !ended)
                reason = trTerminal("input script line %s: %s", {std::to_string(line), trTerminal("cut short")});
            if (!reason.empty()) {
                damage = DamagedTail{wholeWaits, line, reason};
            } else if (whole) {
                wholeWaits = end + 1;
                unendedWait = 0;
            }
        } else if (whole && ended) {
            return std::nullopt;
        }
        pos = end + 1;
    }
    // Input whose wait never ended was cut off at a line end.
    if (!damage && unendedWait > 0)
        damage = DamagedTail{wholeWaits, unendedWait,
                             trTerminal("input script line %s: %s",
                                        {std::to_string(unendedWait), trTerminal("its wait never ended")})};
    if (!damage || damage->wholeBytes == 0) return std::nullopt;
    return damage;
}

}  // namespace sevantik
