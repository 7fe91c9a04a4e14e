// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/headless_machine.h"

namespace sevantik {

HeadlessMachine::HeadlessMachine(std::vector<ScriptEvent> script, bool mouse)
    : player_(std::move(script)), mouse_(mouse) {}

HeadlessMachine::HeadlessMachine(ScriptReader script, bool mouse) : player_(std::move(script)), mouse_(mouse) {}

namespace {

// Fields a kind doesn't use keep the defaults given here, so a Key or Wait event also carries
// button 1; the key text and the milliseconds are set by the callers afterwards.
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

// Splits by byte, so a key text of two characters (0 and a scan code) would become two keys here;
// pass such a text to addKey whole.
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

void HeadlessMachine::waitIdle(std::optional<std::uint64_t>) {
    ++idleWaits_;
    // Runs before the end check, so the hook also sees the screen at the last wait, the one that
    // throws.
    if (idleHook_) idleHook_();
    if (player_.done()) throw ScriptFinished{};
    // Without an event the wait simply returns, with nothing delivered.
    if (const auto event = player_.idle()) deliver(*event);
}

}  // namespace sevantik
