#include "platform/machine.h"

#include <algorithm>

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
    pointerCentred();
    return true;
}

MouseReading Machine::mouseRead() {
    MouseReading reading{buttonsDown_ | buttonsLatched_, mouseX_, mouseY_};
    if ((buttonsLatched_ & ~buttonsDown_) != 0) unread_ = true;
    buttonsLatched_ = 0;
    return reading;
}

void Machine::observe(ScriptEvent::Kind kind, int button) {
    if (!observer_) return;
    ScriptEvent event;
    event.kind = kind;
    event.x = mouseX_;
    event.y = mouseY_;
    event.button = button;
    observer_(event);
}

void Machine::deliver(const ScriptEvent& event) {
    switch (event.kind) {
    case ScriptEvent::Kind::Key:
        pushKey(event.key);
        break;
    case ScriptEvent::Kind::Move:
        if (hasMouse()) moveMouse(event.x, event.y);
        break;
    case ScriptEvent::Kind::Press:
        if (hasMouse()) pressButton(event.button);
        break;
    case ScriptEvent::Kind::Release:
        if (hasMouse()) releaseButton(event.button);
        break;
    case ScriptEvent::Kind::Click:
        if (hasMouse()) {
            moveMouse(event.x, event.y);
            pressButton(event.button);
            releaseButton(event.button);
        }
        break;
    case ScriptEvent::Kind::Close:
        throw QuitRequested{};
    case ScriptEvent::Kind::Wait:
    case ScriptEvent::Kind::Seed:
    case ScriptEvent::Kind::NoMouse:
        break;  // the clock's business, or settings taken out before a run
    }
}

void Machine::pushKey(std::string keyText) {
    if (observer_) {
        ScriptEvent event;
        event.key = keyText;
        observer_(event);
    }
    keys_.push_back(std::move(keyText));
}

void Machine::moveMouse(int x, int y) {
    const int oldX = mouseX_, oldY = mouseY_;
    mouseX_ = std::clamp(x, 0, kScreenWidth - 1);
    mouseY_ = std::clamp(y, 0, kScreenHeight - 1);
    if (mouseX_ != oldX || mouseY_ != oldY) observe(ScriptEvent::Kind::Move);
}

void Machine::pressButton(int mask) {
    for (int button : {1, 2}) {
        if ((mask & button) && !(buttonsDown_ & button)) observe(ScriptEvent::Kind::Press, button);
    }
    buttonsDown_ |= mask;
    buttonsLatched_ |= mask;
}

void Machine::releaseButton(int mask) {
    for (int button : {1, 2}) {
        if ((mask & button) && (buttonsDown_ & button)) observe(ScriptEvent::Kind::Release, button);
    }
    buttonsDown_ &= ~mask;
}

}  // namespace sevantik
