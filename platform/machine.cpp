// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/machine.h"

#include <algorithm>
#include <cstdio>

#include "texts/cp437.h"

namespace sevantik {

namespace {

// The standard 16 colours of a 16-colour PC display.
constexpr std::array<std::array<std::uint8_t, 3>, 16> kEga{{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

// Palette 1 of the 4-colour mode at high intensity on a black background.
constexpr std::array<std::array<std::uint8_t, 3>, 4> kCga{{
    {0x00, 0x00, 0x00},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0xFF},
}};

}  // namespace

std::array<std::uint8_t, 3> egaColour(int hardwareColour) {
    return kEga[static_cast<std::size_t>(hardwareColour & 15)];
}

std::array<std::uint8_t, 3> cgaColour(int colour) { return kCga[static_cast<std::size_t>(colour & 3)]; }

Machine::Machine() { setMode(DisplayMode::Cga); }

void Machine::setMode(DisplayMode mode) {
    mode_ = mode;
    drawn_ = true;
    pixels_.fill(0);
    for (int i = 0; i < 16; ++i) palette_[static_cast<std::size_t>(i)] = i;
}

void Machine::setPalette(int number, int colour) {
    if (number < 0 || number > 15) return;
    palette_[static_cast<std::size_t>(number)] = colour & 15;
    drawn_ = true;
}

std::array<std::uint8_t, 3> Machine::shownColour(int number) const {
    if (mode_ == DisplayMode::Cga) return cgaColour(number);
    return egaColour(palette_[static_cast<std::size_t>(number & 15)]);
}

std::string Machine::readKey() {
    if (keys_.empty()) return {};
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    if (!keys_.empty()) unread_ = true;
    return key;
}

bool Machine::mouseReset() {
    if (!hasMouse()) return false;
    mouseX_ = kScreenWidth / 2;
    mouseY_ = kScreenHeight / 2;
    buttonsLatched_ = 0;
    cursorVisible_ = false;
    placed();
    return true;
}

void Machine::mouseSetPosition(int x, int y) {
    if (!hasMouse()) return;
    applyMove(x, y);
    placed();
}

void Machine::placed() {
    // A seat that follows a room leaves its player's cursor alone: moved for
    // the room's pointer, it would send the room a move of nobody's (and on
    // a shared display, move another seat's pointer).
    if (!link_) pointerPlaced(mouseX_, mouseY_);
}

MouseReading Machine::mouseRead() {
    MouseReading reading{buttonsDown_ | buttonsLatched_, mouseX_ * span_, mouseY_};
    if ((buttonsLatched_ & ~buttonsDown_) != 0) unread_ = true;
    buttonsLatched_ = 0;
    return reading;
}

namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;
// Far beyond any game, and far enough below the top that a deadline a
// screen adds to the clock cannot wrap.
constexpr std::uint64_t kLatestClock = std::uint64_t{1} << 62;

std::int64_t floorMod(std::int64_t value, std::int64_t by) { return ((value % by) + by) % by; }

}  // namespace

std::uint32_t Machine::dayMs() const {
    return static_cast<std::uint32_t>(floorMod(dayMsAtZero_ + static_cast<std::int64_t>(now_ % kMsPerDay), kMsPerDay));
}

void Machine::setDayMs(std::uint32_t ms) {
    dayMsAtZero_ = static_cast<std::int64_t>(ms) - static_cast<std::int64_t>(now_ % kMsPerDay);
}

int Machine::secondsSinceMidnight() const { return static_cast<int>(dayMs() / 1000); }

std::uint64_t Machine::nextSecondAt() const { return now_ + 1000 - dayMs() % 1000; }

template <typename LiveWait>
void Machine::wait(LiveWait live, bool idle) {
    ++waits_;
    if (waitHook_) waitHook_();
    // A live idle wait looks at the input the game left unread first, and so
    // forgets it was left; a seat that follows a room does the same, so that
    // its machine stands as the room's at every turn's snapshot.
    if (link_ && idle) unread_ = false;
    if (replay_) {
        if (replayStep()) return;
        if (link_) {
            // The room goes on where its recording stood; nothing was reset there.
            replay_.reset();
        } else {
            endReplay();
        }
    }
    if (link_) {
        followStep();
        return;
    }
    const int fromX = mouseX_, fromY = mouseY_;
    const std::uint64_t from = now_;
    live();
    now_ = std::min(std::max(now_, liveClock()), kLatestClock);
    if (sink_) {
        // Only where the pointer ended matters: the game reads it after the wait.
        if (mouseX_ != fromX || mouseY_ != fromY) {
            ScriptEvent move;
            move.kind = ScriptEvent::Kind::Move;
            move.x = mouseX_;
            move.y = mouseY_;
            stepEvents_.insert(stepEvents_.begin(), move);
        }
        sink_->step(stepEvents_, now_ - from);
    }
    stepEvents_.clear();
}

void Machine::idleWait(std::optional<std::uint64_t> untilMs) {
    wait([&] { waitIdle(untilMs); }, true);
}

void Machine::pause(double ms) {
    wait([&] { pauseFor(ms); }, false);
}

bool Machine::replayStep() {
    constexpr std::uint64_t kWaitsBetweenLooks = 1024;
    if (waits_ % kWaitsBetweenLooks == 0) whileReplaying();
    while (std::optional<ScriptEvent> event = replay_->next()) {
        if (event->kind == ScriptEvent::Kind::Step) {
            now_ = std::min(now_ + std::min(event->ms, kLatestClock), kLatestClock);
            return true;
        }
        apply(*event);
    }
    return false;
}

void Machine::followStep() {
    for (;;) {
        if (std::optional<RoomStep> step = link_->take()) {
            for (const ScriptEvent& event : step->events) apply(event);
            now_ = std::min(now_ + std::min(step->ms, kLatestClock), kLatestClock);
            // Catching up is a replay: now and then the window looks whether it is closed.
            if (waits_ % 1024 == 0 && link_->behind()) whileReplaying();
            return;
        }
        // Only the room's next wait, or the player's input for the room, ends
        // this; what the game left unread is the room's wait's business, not
        // this one's.
        // The backend must not see it either, or it would not sleep until then.
        const bool unread = std::exchange(unread_, false);
        waitIdle(std::nullopt);
        unread_ = unread;
    }
}

bool Machine::sent(const ScriptEvent& event) {
    if (!link_) return false;
    if (!replay_) link_->send(event);
    return true;
}

void Machine::endReplay() {
    replay_.reset();
    stepEvents_.clear();
    offset_ = static_cast<std::int64_t>(now_) - static_cast<std::int64_t>(clockNow());
    // The real devices have nothing held and nothing typed now, whatever the
    // recording ended with; the recording says so, so it replays this too.
    applyReset();
    replayEnded();
}

// As a new machine has it: a recording and its replay start from the same input and display.
void Machine::startAfresh() {
    keys_.clear();
    mouseX_ = mouseY_ = buttonsDown_ = buttonsLatched_ = 0;
    span_ = 1;
    unread_ = false;
    cursorVisible_ = false;
    setMode(DisplayMode::Cga);
}

void Machine::record(RecordingSink* sink) {
    sink_ = sink;
    stepEvents_.clear();
    startAfresh();
}

void Machine::replayFirst(ScriptReader recording) {
    const ScriptSettings& settings = recording.settings();
    startAfresh();
    // The recording's waits are counted from its first, whatever this machine waited for before.
    waits_ = 0;
    now_ = std::min(settings.startMs, kLatestClock);
    setDayMs(settings.dayMs);
    replay_.emplace(std::move(recording));
}

MachineState Machine::state() const {
    MachineState s;
    s.mode = mode_;
    s.palette = palette_;
    s.keys = keys_;
    s.mouseX = mouseX_;
    s.mouseY = mouseY_;
    s.buttonsDown = buttonsDown_;
    s.buttonsLatched = buttonsLatched_;
    s.span = span_;
    s.cursorVisible = cursorVisible_;
    s.unread = unread_;
    s.now = now_;
    s.dayMs = dayMs();
    s.waits = waits_;
    return s;
}

void Machine::continueFrom(const MachineState& s, ScriptReader rest) {
    startAfresh();
    setMode(s.mode);
    for (int i = 0; i < 16; ++i) palette_[static_cast<std::size_t>(i)] = s.palette[static_cast<std::size_t>(i)] & 15;
    keys_ = s.keys;
    applyMove(s.mouseX, s.mouseY);
    buttonsDown_ = s.buttonsDown & 3;
    buttonsLatched_ = s.buttonsLatched & 3;
    span_ = s.span == 2 ? 2 : 1;
    cursorVisible_ = s.cursorVisible;
    unread_ = s.unread;
    now_ = std::min(s.now, kLatestClock);
    setDayMs(static_cast<std::uint32_t>(s.dayMs % kMsPerDay));
    waits_ = s.waits;
    replay_.emplace(std::move(rest));
}

void Machine::notice(const std::string& text) {
    std::fprintf(stderr, "sevantik: %s\n", cp437::toUtf8(text).c_str());
}

void Machine::note(ScriptEvent::Kind kind, int button) {
    if (!sink_) return;
    ScriptEvent event;
    event.kind = kind;
    event.button = button;
    stepEvents_.push_back(event);
}

void Machine::apply(const ScriptEvent& event) {
    switch (event.kind) {
    case ScriptEvent::Kind::Key:
        applyKey(event.key);
        break;
    case ScriptEvent::Kind::Move:
        applyMove(event.x, event.y);
        break;
    case ScriptEvent::Kind::Press:
        applyPress(event.button);
        break;
    case ScriptEvent::Kind::Release:
        applyRelease(event.button);
        break;
    case ScriptEvent::Kind::Click:
        applyMove(event.x, event.y);
        applyPress(event.button);
        applyRelease(event.button);
        break;
    case ScriptEvent::Kind::Reset:
        applyReset();
        break;
    case ScriptEvent::Kind::StandIn:
        if (sink_) stepEvents_.push_back(event);
        if (standIn_) standIn_(event.slot, event.button);
        break;
    case ScriptEvent::Kind::Close:
        throw QuitRequested{};
    case ScriptEvent::Kind::Wait:
    case ScriptEvent::Kind::Step:
    case ScriptEvent::Kind::Seed:
    case ScriptEvent::Kind::NoMouse:
    case ScriptEvent::Kind::Language:
        break;  // the clock's business, or settings taken out before a run
    }
}

void Machine::deliver(const ScriptEvent& event) {
    if (event.kind != ScriptEvent::Kind::Close && sent(event)) return;
    if (replay_) return;
    const bool pointer = event.kind == ScriptEvent::Kind::Move || event.kind == ScriptEvent::Kind::Press ||
                         event.kind == ScriptEvent::Kind::Release || event.kind == ScriptEvent::Kind::Click;
    if (pointer && !hasMouse()) return;
    apply(event);
}

namespace {

ScriptEvent pointerEvent(ScriptEvent::Kind kind, int x, int y, int button) {
    ScriptEvent event;
    event.kind = kind;
    event.x = x;
    event.y = y;
    event.button = button;
    return event;
}

}  // namespace

void Machine::pushKey(std::string keyText) {
    ScriptEvent key;
    key.key = keyText;
    if (sent(key)) return;
    if (!replay_) applyKey(std::move(keyText));
}
void Machine::moveMouse(int x, int y) {
    if (sent(pointerEvent(ScriptEvent::Kind::Move, std::clamp(x, 0, kScreenWidth - 1),
                          std::clamp(y, 0, kScreenHeight - 1), 1)))
        return;
    if (!replay_) applyMove(x, y);
}
void Machine::pressButton(int mask) {
    if (link_) {
        for (int button : {1, 2}) {
            if (mask & button) sent(pointerEvent(ScriptEvent::Kind::Press, 0, 0, button));
        }
        return;
    }
    if (!replay_) applyPress(mask);
}
void Machine::releaseButton(int mask) {
    if (link_) {
        for (int button : {1, 2}) {
            if (mask & button) sent(pointerEvent(ScriptEvent::Kind::Release, 0, 0, button));
        }
        return;
    }
    if (!replay_) applyRelease(mask);
}

void Machine::applyKey(std::string keyText) {
    if (sink_) {
        ScriptEvent event;
        event.key = keyText;
        stepEvents_.push_back(std::move(event));
    }
    keys_.push_back(std::move(keyText));
}

void Machine::applyMove(int x, int y) {
    mouseX_ = std::clamp(x, 0, kScreenWidth - 1);
    mouseY_ = std::clamp(y, 0, kScreenHeight - 1);
}

void Machine::applyPress(int mask) {
    // A press of a button already down still latches, so it is noted too.
    for (int button : {1, 2}) {
        if (mask & button) note(ScriptEvent::Kind::Press, button);
    }
    buttonsDown_ |= mask & 3;
    buttonsLatched_ |= mask & 3;
}

void Machine::applyRelease(int mask) {
    for (int button : {1, 2}) {
        if ((mask & button) && (buttonsDown_ & button)) note(ScriptEvent::Kind::Release, button);
    }
    buttonsDown_ &= ~mask;
}

void Machine::applyReset() {
    if (keys_.empty() && buttonsDown_ == 0 && buttonsLatched_ == 0) return;  // nothing to say
    note(ScriptEvent::Kind::Reset);
    keys_.clear();
    buttonsDown_ = buttonsLatched_ = 0;
    unread_ = false;
}

}  // namespace sevantik
