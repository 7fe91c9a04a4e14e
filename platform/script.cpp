// SPDX-License-Identifier: GPL-3.0-or-later
// Scripts and recordings read whole or event by event, from their text or
// their file; the lines themselves are read in script_line.cpp.
#include "platform/script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>
#include <string_view>

#include "platform/machine.h"
#include "platform/script_line.h"
#include "texts/catalog.h"

namespace sevantik {

// Turns script text into events in two ways. parseScript gathers them all at once, settings lines
// included, which takeSettings then lifts out, a later line overriding an earlier one.
// ScriptReader parses its text twice: the constructor checks it and keeps only the settings, then
// fill() parses again from pos_ until pending_ holds something for next() to hand out. Both ways
// go through nextLine and parseLine, with a LineContext carrying what earlier lines mean for later
// ones.
ScriptSettings takeSettings(std::vector<ScriptEvent>& events) {
    ScriptSettings settings;
    std::erase_if(events, [&](const ScriptEvent& e) {
        if (e.kind == ScriptEvent::Kind::Seed) settings.seed = e.seed;
        if (e.kind == ScriptEvent::Kind::NoMouse) settings.noMouse = true;
        if (e.kind == ScriptEvent::Kind::Language) settings.language = e.language;
        return e.kind == ScriptEvent::Kind::Seed || e.kind == ScriptEvent::Kind::NoMouse ||
               e.kind == ScriptEvent::Kind::Language;
    });
    return settings;
}

ScriptReader::ScriptReader(std::string text) : text_(std::make_shared<const std::string>(std::move(text))) {
    if (text_->size() > kScriptMostBytes) checkSize(text_->size(), trTerminal("the input script"));
    // Every line is checked now, and the settings taken, wherever they stand.
    std::size_t pos = 0;
    int line = 0;
    LineContext context;
    std::vector<ScriptEvent> events;
    std::string_view lineText;
    // nextLine moves pos past the line it returns, so at keeps where that line began: for "key A"
    // and its line end at the start of the text, at is 0 and pos 6. parseLine builds the
    // snapshot's offsets from both.
    for (std::size_t at = 0; nextLine(*text_, pos, line, lineText); at = pos) {
        context.at = at;
        context.next = pos;
        parseLine(lineText, line, context, settings_, events, false);
        events.clear();
    }
}

// The view points into text_, so it must not outlive the text the reader holds.
std::string_view ScriptReader::lastSnapshotText() const {
    if (!settings_.lastSnapshot) return {};
    return std::string_view(*text_).substr(settings_.lastSnapshot->from,
                                           settings_.lastSnapshot->to - settings_.lastSnapshot->from);
}

void ScriptReader::skipToLastSnapshot() {
    if (!settings_.lastSnapshot) return;
    // Events already parsed but not yet handed out come from before the snapshot.
    pending_.clear();
    pos_ = settings_.lastSnapshot->next;
    line_ = settings_.lastSnapshot->line;
    // The heading and the snapshot itself count as seen. With 0 here, fill() would treat the next
    // line as standing before the heading and refuse its step.
    seen_ = std::max(seen_, 2);
}

bool ScriptReader::fill() {
    ScriptSettings settings;  // known already
    settings.version = settings.lastVersion = settings_.lastVersion;
    LineContext context{seen_, false};
    // The last version is known from the start here, so a line "version 3" met in a later call
    // would be refused as no newer than 3 if the order were checked again.
    context.checking = false;
    std::vector<ScriptEvent> events;
    std::string_view lineText;
    // Blank lines, comments, settings and snapshots yield no event, so reading goes on past them;
    // "type abc" yields three at once, which is why the events are queued.
    while (pending_.empty() && nextLine(*text_, pos_, line_, lineText)) {
        // The settings are made anew in each call, so the flag comes from the constructor's pass;
        // without it a step line would be refused.
        settings.recording = settings_.recording && context.seen > 0;
        parseLine(lineText, line_, context, settings, events, false);
        pending_.insert(pending_.end(), events.begin(), events.end());
        events.clear();
    }
    seen_ = context.seen;
    return !pending_.empty();
}

std::optional<ScriptEvent> ScriptReader::next() {
    if (!fill()) return std::nullopt;
    ScriptEvent event = std::move(pending_.front());
    pending_.pop_front();
    return event;
}

// Looking ahead loses nothing: an event parsed here waits in pending_ for next().
bool ScriptReader::atEnd() { return !fill(); }

std::vector<ScriptEvent> parseScript(std::istream& in) {
    std::string text;
    for (char c; in.get(c);) {
        text += c;
        // Checked at each character, so that an endless stream is refused instead of filling
        // memory.
        if (text.size() > kScriptMostBytes) checkSize(text.size(), trTerminal("the input script"));
    }
    std::vector<ScriptEvent> events;
    std::size_t pos = 0;
    int line = 0;
    LineContext context;
    ScriptSettings settings;
    std::string_view lineText;
    while (nextLine(text, pos, line, lineText)) parseLine(lineText, line, context, settings, events, true);
    // A script cut short by a read error would play as a shorter game.
    if (in.bad()) throw FatalError(trTerminal("input script: read error after line %s", {std::to_string(line)}));
    return events;
}

std::string readScriptText(int fd, const std::string& path) {
    const auto cannot = [&](int number) {
        throw FatalError(trTerminal("cannot read the input script %s: %s", {path, std::strerror(number)}));
    };
    // A long kept game is tens of megabytes: read straight into room made
    // once for what the file holds, not grown a piece at a time.
    std::string content;
    struct stat info {};
    // The size is only a hint for the reservation: a pipe has none and a file may grow meanwhile,
    // so the loop below checks the limit itself.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
        content.reserve(std::min<std::size_t>(static_cast<std::size_t>(info.st_size), kScriptMostBytes) + 1);
    std::vector<char> buffer(std::size_t{1} << 20);
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        // A signal interrupted the read before any byte came; it is simply tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) cannot(errno);
        if (got == 0) break;
        content.append(buffer.data(), static_cast<std::size_t>(got));
        if (content.size() > kScriptMostBytes) checkSize(content.size(), trTerminal("the input script %s", {path}));
    }
    return content;
}

std::string readScriptText(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw FatalError(trTerminal("cannot read the input script %s: %s", {path, std::strerror(errno)}));
    // The overload reading from fd leaves it open, so it is closed here whether that returns or
    // throws.
    try {
        std::string text = readScriptText(fd, path);
        ::close(fd);
        return text;
    } catch (...) {
        ::close(fd);
        throw;
    }
}

std::vector<ScriptEvent> readScript(const std::string& path) {
    std::istringstream in(readScriptText(path));
    return parseScript(in);
}

}  // namespace sevantik
