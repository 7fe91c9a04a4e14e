// SPDX-License-Identifier: GPL-3.0-or-later
// The window's events as the game's input: keys as the key texts of the old
// keyboard, the mouse in logical pixels, and the keys the window keeps for
// itself (F1's help, full screen).
#include "platform/sdl_machine.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "texts/cp437.h"

namespace sevantik {

namespace {

/// The PC scan code of an extended key, 0 for any other key.
int extendedScanCode(SDL_Keycode sym, Uint16 mod) {
    switch (sym) {
    case SDLK_UP:
        return 72;
    case SDLK_DOWN:
        return 80;
    case SDLK_LEFT:
        return 75;
    case SDLK_RIGHT:
        return 77;
    case SDLK_HOME:
        return 71;
    case SDLK_END:
        return 79;
    case SDLK_PAGEUP:
        return 73;
    case SDLK_PAGEDOWN:
        return 81;
    case SDLK_INSERT:
        return 82;
    case SDLK_DELETE:
        return 83;
    case SDLK_F1:
        return 59;
    case SDLK_F2:
        return 60;
    case SDLK_F3:
        return 61;
    case SDLK_F4:
        return 62;
    case SDLK_F5:
        return 63;
    case SDLK_F6:
        return 64;
    case SDLK_F7:
        return 65;
    case SDLK_F8:
        return 66;
    case SDLK_F9:
        return 67;
    case SDLK_F10:
        return 68;
    default:
        break;
    }
    // Without Num Lock the keypad is a second set of cursor keys, as on the
    // old keyboards; with it, the digits come as text input instead.
    if (mod & KMOD_NUM) return 0;
    switch (sym) {
    case SDLK_KP_8:
        return 72;
    case SDLK_KP_2:
        return 80;
    case SDLK_KP_4:
        return 75;
    case SDLK_KP_6:
        return 77;
    case SDLK_KP_7:
        return 71;
    case SDLK_KP_1:
        return 79;
    case SDLK_KP_9:
        return 73;
    case SDLK_KP_3:
        return 81;
    case SDLK_KP_0:
        return 82;
    case SDLK_KP_PERIOD:
        return 83;
    default:
        return 0;
    }
}

/// The key text of a key that gives no text input; "" for the others.
std::string keyDownText(SDL_Keycode sym, Uint16 mod) {
    switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return "\r";
    case SDLK_BACKSPACE:
        return "\b";
    case SDLK_ESCAPE:
        return "\x1b";
    case SDLK_TAB:
        return "\t";
    default:
        break;
    }
    const int scan = extendedScanCode(sym, mod);
    if (scan == 0) return {};
    return std::string{'\0', static_cast<char>(scan)};
}

}  // namespace

void SdlMachine::handlePending() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) handle(event);
}

void SdlMachine::handle(const SDL_Event& event) {
    if (wakeEvent_ != 0 && event.type == wakeEvent_) {
        *wakePending_ = false;
        if (heard_) heard_();
        return;
    }
    // While a recording plays, the window is only watched for being closed.
    if (replaying() && event.type != SDL_QUIT && event.type != SDL_WINDOWEVENT) return;
    // A notice takes the key or the click that ends it; a button let go of still counts.
    if (!notice_.empty()) {
        switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_TEXTINPUT:
        case SDL_MOUSEBUTTONDOWN:
            return;
        case SDL_KEYUP:
            if (event.key.keysym.sym == SDLK_F1) return;  // the key that showed the help
            [[fallthrough]];
        case SDL_MOUSEBUTTONUP:
            notice_.clear();
            stale_ = true;
            break;
        default:
            break;
        }
    }
    switch (event.type) {
    case SDL_QUIT:
        quit_ = true;
        throw QuitRequested{};
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            quit_ = true;
            throw QuitRequested{};
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // A release outside the window may never arrive; a button
            // held forever would hang every wait for its release.
            releaseButton(3);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
            stale_ = true;
            break;
        default:
            break;
        }
        break;
    case SDL_TEXTINPUT:
        // A digit whose key the window kept to itself is no input either.
        if (std::exchange(dropDigitText_, false) && event.text.text[0] >= '1' && event.text.text[0] <= '3' &&
            event.text.text[1] == '\0')
            break;
        // Control characters come from the key events below; taking them
        // here as well would deliver such a key twice.
        for (const char c : cp437::fromUtf8(event.text.text)) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte >= 32 && byte != 127) pushKey(std::string(1, c));
        }
        break;
    case SDL_KEYDOWN:
        handleKeyDown(event);
        break;
    case SDL_MOUSEMOTION:
        handleMouse(event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        handleMouse(event.button.x, event.button.y);
        int mask = 0;
        if (event.button.button == SDL_BUTTON_LEFT) mask = 1;
        if (event.button.button == SDL_BUTTON_RIGHT) mask = 2;
        if (mask == 0) break;
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            pressButton(mask);
        } else {
            releaseButton(mask);
        }
        break;
    }
    default:
        break;
    }
}

void SdlMachine::handleKeyDown(const SDL_Event& event) {
    const SDL_Keysym& key = event.key.keysym;
    const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
    // F1 shows the screen's help over it; the game never sees the key, so
    // it plays on (an auction's countdown too) and a recording holds nothing of it.
    if (key.sym == SDLK_F1 && !help_.empty()) {
        if (event.key.repeat == 0) notice(help_);
        return;
    }
    if (key.sym == SDLK_F11 || (enter && (key.mod & KMOD_ALT))) {
        // Held down, the toggle would flicker between the two with the key repeat.
        if (event.key.repeat == 0) toggleFullScreen();
        return;
    }
    if ((key.mod & KMOD_CTRL) && key.sym >= SDLK_1 && key.sym <= SDLK_4 && options_.controlDigit &&
        options_.controlDigit(static_cast<int>(key.sym - SDLK_0))) {
        dropDigitText_ = true;
        return;
    }
    std::string text = keyDownText(key.sym, key.mod);
    if (!text.empty()) pushKey(std::move(text));
}

void SdlMachine::handleMouse(int windowX, int windowY) {
    // Window coordinates and drawable pixels differ on high-density screens.
    int windowW = 1;
    int windowH = 1;
    int outW = 1;
    int outH = 1;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    const ViewRect view = this->view(outW, outH);
    // The centre of the window pixel decides which logical pixel it lies in.
    const double px = (windowX + 0.5) * outW / std::max(windowW, 1);
    const double py = (windowY + 0.5) * outH / std::max(windowH, 1);
    const double lx = std::floor((px - view.x) * kScreenWidth / view.w);
    const double ly = std::floor((py - view.y) * kScreenHeight / view.h);
    moveMouse(static_cast<int>(std::clamp(lx, -1.0, double{kScreenWidth})),
              static_cast<int>(std::clamp(ly, -1.0, double{kScreenHeight})));
}

void SdlMachine::warpPointer(int x, int y) {
    // The inverse of handleMouse: the centre of logical pixel (x, y).
    int windowW = 1;
    int windowH = 1;
    int outW = 1;
    int outH = 1;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    const ViewRect view = this->view(outW, outH);
    const double px = view.x + (x + 0.5) * view.w / kScreenWidth;
    const double py = view.y + (y + 0.5) * view.h / kScreenHeight;
    SDL_WarpMouseInWindow(window_, static_cast<int>(px * windowW / std::max(outW, 1)),
                          static_cast<int>(py * windowH / std::max(outH, 1)));
}

}  // namespace sevantik
