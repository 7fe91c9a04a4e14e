// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/room_feed.h"

#include <algorithm>

#include "platform/machine.h"
#include "platform/script_line.h"

namespace sevantik {

// Joins the pieces of a recording into one text and, after start(), cuts that text into waits.
// add() drops the bytes it already has and appends the rest; until start() they pile up in text_,
// and start() hands out the whole lines and keeps the unfinished one. From then on add() runs
// readLines(), which parses each finished line and queues a RoomStep at each step event, for
// take() to give out in order. received_ counts bytes of the recording, not what text_ still
// holds, so it does not shrink as text_ is emptied.
RoomFeed::Added RoomFeed::add(std::uint64_t offset, std::string_view text) {
    if (offset > received_) return Added::Gap;
    // With 100 bytes received, a piece of 25 from offset 90 has 10 known bytes, so 15 are appended
    // and received_ becomes 115.
    const std::uint64_t known = received_ - offset;
    if (known >= text.size()) return Added::Again;
    // Less than the text's size, so it fits where a size is 32 bits (the browser's).
    const std::string_view fresh = text.substr(static_cast<std::size_t>(known));
    if (received_ + fresh.size() > kScriptMostBytes) return Added::Bad;
    received_ += fresh.size();
    text_ += fresh;
    if (started_ && !readLines()) return Added::Bad;
    return Added::Taken;
}

std::string RoomFeed::start() {
    started_ = true;
    // The recording goes on after its last whole line.
    const std::size_t whole = text_.rfind('\n') + 1;
    std::string before = text_.substr(0, whole);
    text_.erase(0, whole);
    // Lines handed out here are counted too, so the numbers parseLine() gets go on from them.
    for (char c : before) line_ += c == '\n';
    readLines();
    return before;
}

bool RoomFeed::readLines() {
    std::size_t pos = 0;
    for (;;) {
        const std::size_t end = text_.find('\n', pos);
        if (end == std::string::npos) break;
        const std::string_view line = std::string_view(text_).substr(pos, end - pos);
        pos = end + 1;
        ++line_;
        LineContext context;
        context.seen = 2;
        context.eventsBegun = true;
        context.checking = false;
        ScriptSettings settings;
        settings.recording = true;
        settings.version = settings.lastVersion = kRecordingVersion;
        try {
            const std::size_t most = line.starts_with("snapshot ") ? kSnapshotLineMostBytes + 32 : kScriptLineMostBytes;
            if (line.size() > most) return false;
            parseLine(line, line_, context, settings, events_, false);
        } catch (const FatalError&) {
            return false;
        }
        while (!events_.empty()) {
            // Everything up to a step is that wait's input.
            auto stepAt = std::find_if(events_.begin(), events_.end(),
                                       [](const ScriptEvent& e) { return e.kind == ScriptEvent::Kind::Step; });
            // Events without a step stay in events_, as their step may come in a later line or
            // piece.
            if (stepAt == events_.end()) break;
            RoomStep step;
            step.ms = stepAt->ms;
            step.events.assign(events_.begin(), stepAt);
            events_.erase(events_.begin(), stepAt + 1);
            steps_.push_back(std::move(step));
        }
    }
    text_.erase(0, pos);
    // A line longer than any a recording holds is none.
    return text_.size() <= kSnapshotLineMostBytes + 64;
}

std::optional<RoomStep> RoomFeed::take() {
    if (steps_.empty()) return std::nullopt;
    RoomStep step = std::move(steps_.front());
    steps_.pop_front();
    return step;
}

}  // namespace sevantik
