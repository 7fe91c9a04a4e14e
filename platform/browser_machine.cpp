// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/browser_machine.h"

#include <emscripten.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/browser_keys.h"
#include "platform/tone_generator.h"
#include "texts/cp437.h"

// The page's side, in browser_machine.js.
extern "C" {
void sevantik_browser_open(int sound);
void sevantik_browser_close();
void sevantik_browser_present(const std::uint8_t* rgba, int cursorVisible);
void sevantik_browser_tone(double hertz, double seconds, double fade, double level);
/// Hands control to the browser for `ms` (none when negative), or until the
/// next input event or Module.wake() when `wakeOnInput`.
void sevantik_browser_wait(double ms, int wakeOnInput);
void sevantik_browser_ended(const char* problem);
void sevantik_browser_notice(const char* text);
void sevantik_browser_set_help(const char* text);
}

namespace sevantik {

namespace {

constexpr double kTicksPerSecond = 18.2;
BrowserMachine* theMachine = nullptr;

// Eight bytes at a time: compared byte by byte, display memory took most of
// the processor time of a game that waits.
bool samePixels(const Machine::Pixels& a, const Machine::Pixels& b) {
    static_assert(sizeof(Machine::Pixels) % 8 == 0);
    for (std::size_t i = 0; i < a.size(); i += 8) {
        std::uint64_t x = 0;
        std::uint64_t y = 0;
        std::memcpy(&x, a.data() + i, 8);
        std::memcpy(&y, b.data() + i, 8);
        if (x != y) return false;
    }
    return true;
}

}  // namespace

// The key value of the event being handled; the page writes it here.
char keyBuffer[64];

BrowserMachine* BrowserMachine::current() { return theMachine; }

BrowserMachine::BrowserMachine(const BrowserOptions& options)
    : options_(options), rgba_(std::size_t{kScreenWidth} * kScreenHeight * 4) {
    theMachine = this;
    clockStart_ = emscripten_get_now();
    {
        // The seconds of the day follow the game's own clock from here, so that a replay reads them as the game did.
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        setDayMs(static_cast<std::uint32_t>((local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) * 1000));
    }
    sevantik_browser_open(options_.mute ? 0 : 1);
    presentIfChanged();
}

BrowserMachine::~BrowserMachine() {
    sevantik_browser_close();
    if (theMachine == this) theMachine = nullptr;
}

void BrowserMachine::playTone(double hertz, double ticks) {
    if (options_.mute) return;
    const double seconds = ticks > 0 ? ticks / kTicksPerSecond : 0.0;
    sevantik_browser_tone(hertz, seconds, ToneGenerator::kFadeSeconds, ToneGenerator::kAmplitude / 32768.0);
}

std::uint64_t BrowserMachine::clockNow() { return static_cast<std::uint64_t>(emscripten_get_now() - clockStart_); }

void BrowserMachine::waitIdle(std::optional<std::uint64_t> untilMs) {
    presentIfChanged();
    // Input that came during a pause, or that the game has not looked at yet,
    // is answered at once; otherwise the browser has the processor until the
    // next event or the wait's deadline. Every screen that watches the clock
    // gives a deadline; one that waits for input alone sleeps until input,
    // which wakes it (a page woken four times a second for nothing cost half
    // a per cent of a core).
    if (takeUnreadInput()) inputArrived_ = true;
    if (!inputArrived_) {
        double ms = -1;  // until input comes
        if (untilMs) {
            const std::uint64_t now = liveClock();
            ms = *untilMs > now ? static_cast<double>(*untilMs - now) : 0.0;
        }
        sevantik_browser_wait(ms, 1);
    }
    inputArrived_ = false;
}

void BrowserMachine::sleepUntilWoken() {
    presentIfChanged();
    sevantik_browser_wait(-1, 1);
}

void BrowserMachine::pauseFor(double ms) {
    presentIfChanged();
    // Events meanwhile go straight into the buffers; the pause runs its length.
    sevantik_browser_wait(ms > 0 ? ms : 0, 0);
}

bool BrowserMachine::keyEvent(std::string_view key, bool command) {
    std::string text = browserKeyText(key, command);
    if (text.empty()) return false;
    pushKey(std::move(text));
    inputArrived_ = true;
    return true;
}

bool BrowserMachine::pointerEvent(int x, int y, int buttons) {
    if (options_.noMouse) return false;
    moveMouse(x, y);
    buttons &= 3;
    if (const int pressed = buttons & ~buttons_) pressButton(pressed);
    if (const int released = buttons_ & ~buttons) releaseButton(released);
    buttons_ = buttons;
    inputArrived_ = true;
    return true;
}

void BrowserMachine::notice(const std::string& text) { sevantik_browser_notice(cp437::toUtf8(text).c_str()); }

void BrowserMachine::setHelp(const std::string& text) {
    help_ = text;
    // Line by line: the code page's graphic form of byte 10 would run the help into one line.
    std::string utf8;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; start = end + 1, end = text.find('\n', start)) {
        utf8 += cp437::toUtf8(std::string_view(text).substr(start, end - start));
        utf8 += '\n';
    }
    utf8 += cp437::toUtf8(std::string_view(text).substr(start));
    sevantik_browser_set_help(utf8.c_str());
}

void BrowserMachine::focusLost() {
    releaseButton(3);
    buttons_ = 0;
}

void BrowserMachine::presentIfChanged() {
    std::array<std::uint32_t, 16> colours{};
    for (int i = 0; i < 16; ++i) {
        const auto rgb = shownColour(i);
        // RGBA in memory order, as the canvas takes it.
        colours[static_cast<std::size_t>(i)] =
            std::uint32_t{rgb[0]} | (std::uint32_t{rgb[1]} << 8) | (std::uint32_t{rgb[2]} << 16) | 0xFF000000u;
    }
    const int cursor = mouseCursorVisible() ? 1 : 0;
    if (cursor == cursorShown_ && colours == shownColours_ && samePixels(pixels(), shownPixels_)) return;
    cursorShown_ = cursor;
    shownColours_ = colours;
    shownPixels_ = pixels();
    auto* out = reinterpret_cast<std::uint32_t*>(rgba_.data());
    for (std::size_t i = 0; i < shownPixels_.size(); ++i) out[i] = colours[shownPixels_[i] & 15u];
    sevantik_browser_present(rgba_.data(), cursor);
}

void tellPageGameEnded(std::string_view problem) { sevantik_browser_ended(std::string(problem).c_str()); }

}  // namespace sevantik

// Called by the page's event handlers while the game waits.
extern "C" {

/// Where the page writes a key event's key value (UTF-8, ending in 0).
EMSCRIPTEN_KEEPALIVE char* sevantik_browser_key_buffer() { return sevantik::keyBuffer; }

/// The key value in the buffer; 1 when the game took it.
EMSCRIPTEN_KEEPALIVE int sevantik_browser_key(int command) {
    sevantik::BrowserMachine* machine = sevantik::BrowserMachine::current();
    sevantik::keyBuffer[sizeof sevantik::keyBuffer - 1] = '\0';
    return machine != nullptr && machine->keyEvent(sevantik::keyBuffer, command != 0) ? 1 : 0;
}

/// 1 when the game took the pointer event.
EMSCRIPTEN_KEEPALIVE int sevantik_browser_pointer(int x, int y, int buttons) {
    sevantik::BrowserMachine* machine = sevantik::BrowserMachine::current();
    return machine != nullptr && machine->pointerEvent(x, y, buttons) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void sevantik_browser_blur() {
    if (sevantik::BrowserMachine* machine = sevantik::BrowserMachine::current()) machine->focusLost();
}
}
