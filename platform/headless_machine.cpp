#include "platform/headless_machine.h"

namespace sevantik {

namespace {

// An idle wait with nothing to hand over lets this much virtual time pass.
constexpr std::uint64_t kIdleSliceMs = 10;

}  // namespace

HeadlessMachine::HeadlessMachine(std::vector<ScriptEvent> script, bool mouse)
    : script_(script.begin(), script.end()), mouse_(mouse) {}

namespace {

ScriptEvent event(ScriptEvent::Kind kind, int x = 0, int y = 0, int button = 1) {
    ScriptEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.button = button;
    return e;
}

}  // namespace

void HeadlessMachine::addKey(const std::string& keyText) {
    ScriptEvent e = event(ScriptEvent::Kind::Key);
    e.key = keyText;
    add(e);
}

void HeadlessMachine::addKeys(const std::string& text) {
    for (char c : text) addKey(std::string(1, c));
}

void HeadlessMachine::addClick(int x, int y, int button) { add(event(ScriptEvent::Kind::Click, x, y, button)); }
void HeadlessMachine::addMove(int x, int y) { add(event(ScriptEvent::Kind::Move, x, y)); }
void HeadlessMachine::addPress(int button) { add(event(ScriptEvent::Kind::Press, 0, 0, button)); }
void HeadlessMachine::addRelease(int button) { add(event(ScriptEvent::Kind::Release, 0, 0, button)); }

void HeadlessMachine::addClose() { add(event(ScriptEvent::Kind::Close)); }

void HeadlessMachine::addWait(int ms) {
    ScriptEvent e = event(ScriptEvent::Kind::Wait);
    e.ms = ms;
    add(e);
}

int HeadlessMachine::secondsSinceMidnight() {
    return static_cast<int>((static_cast<std::uint64_t>(startOfDay_) + now_ / 1000) % 86400);
}

void HeadlessMachine::deliver(const ScriptEvent& event) {
    switch (event.kind) {
    case ScriptEvent::Kind::Key:
        pushKey(event.key);
        break;
    case ScriptEvent::Kind::Move:
        if (mouse_) moveMouse(event.x, event.y);
        break;
    case ScriptEvent::Kind::Press:
        if (mouse_) pressButton(event.button);
        break;
    case ScriptEvent::Kind::Release:
        if (mouse_) releaseButton(event.button);
        break;
    case ScriptEvent::Kind::Click:
        if (mouse_) {
            moveMouse(event.x, event.y);
            pressButton(event.button);
            releaseButton(event.button);
        }
        break;
    case ScriptEvent::Kind::Wait:
        waitUntil_ = now_ + static_cast<std::uint64_t>(event.ms);
        break;
    case ScriptEvent::Kind::Close:
        throw QuitRequested{};
    case ScriptEvent::Kind::Seed:
    case ScriptEvent::Kind::NoMouse:
        break;  // settings, taken out before a run
    }
}

void HeadlessMachine::waitIdle(std::optional<std::uint64_t>) {
    ++idleWaits_;
    if (idleHook_) idleHook_();
    if (now_ < waitUntil_) {
        now_ = std::min(now_ + kIdleSliceMs, waitUntil_);
        return;
    }
    if (script_.empty()) throw ScriptFinished{};
    const ScriptEvent event = script_.front();
    script_.pop_front();
    deliver(event);
}

void HeadlessMachine::pause(double ms) {
    if (ms > 0) now_ += static_cast<std::uint64_t>(ms + 0.5);
}

}  // namespace sevantik
