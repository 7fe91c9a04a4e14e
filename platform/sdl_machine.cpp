// SPDX-License-Identifier: GPL-3.0-or-later
// The window: opening it, the game's waits in it, full screen, and the
// picture shown in the scaling chosen. Its events become input in
// sdl_events.cpp; its sound plays in sdl_sound.cpp.
#include "platform/sdl_machine.h"

#include <atomic>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>
#include <limits>
#include <optional>
#include <thread>
#include <utility>

#include "platform/install_dirs.h"
#include "platform/png_file.h"
#include "platform/quiet_stderr.h"
#include "platform/sdl_sound.h"
#include "texts/catalog.h"

namespace sevantik {

namespace {

constexpr double kTicksPerSecond = 18.2;

std::uint32_t argb(const std::array<std::uint8_t, 3>& rgb) {
    return 0xFF000000u | (std::uint32_t{rgb[0]} << 16) | (std::uint32_t{rgb[1]} << 8) | rgb[2];
}

}  // namespace

class SdlMachine::RealClock : public SdlClock {
public:
    std::uint64_t nowUs() override {
        return static_cast<std::uint64_t>(
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
                .count());
    }
    bool waitEvent(SDL_Event* event, int timeoutMs) override { return SDL_WaitEventTimeout(event, timeoutMs) != 0; }
    void sleepUs(std::uint64_t us) override { std::this_thread::sleep_for(std::chrono::microseconds(us)); }
};

namespace {

/// Milliseconds since midnight, local time.
std::uint32_t wallDayMs() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return static_cast<std::uint32_t>((local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) * 1000 + ms);
}

/// The desktop entry's name: docks tie a window to its menu entry by the
/// window's class (X11) or app id (Wayland) being it.
constexpr const char* kDesktopName = "sevantik";
/// The icon the window shows, as drawn: the installed icon theme's of that size.
constexpr int kIconSize = 64;

/// The installed icon, or the build tree's beside the program; empty without either.
std::filesystem::path iconFile() {
    const std::string size = std::to_string(kIconSize);
    std::vector<std::filesystem::path> folders;
    for (const std::filesystem::path& icons : installFolders(InstallDir::Icons)) {
        folders.push_back(icons / "hicolor" / (size + "x" + size) / "apps");
    }
    std::filesystem::path found = firstExisting(folders, "sevantik.png");
    if (found.empty() && !programFolder().empty()) {
        found = firstExisting({programFolder() / "pictures"}, "sevantik-" + size + ".png");
    }
    return found;
}

/// Gives the window the game's icon; a missing or unreadable icon leaves SDL's own.
void setIcon(SDL_Window* window) {
    const std::filesystem::path file = iconFile();
    RgbImage icon;
    std::string error;
    if (file.empty() || !readPng(file.string(), icon, error)) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, icon.width, icon.height, 24, SDL_PIXELFORMAT_RGB24);
    if (surface == nullptr) return;
    auto* rows = static_cast<std::uint8_t*>(surface->pixels);
    for (int y = 0; y < icon.height; ++y) {
        for (int x = 0; x < icon.width; ++x) {
            const Rgb& rgb = icon.pixels[static_cast<std::size_t>(y * icon.width + x)];
            std::copy(rgb.begin(), rgb.end(), rows + y * surface->pitch + x * 3);
        }
    }
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

}  // namespace

SdlMachine::SdlMachine(const SdlOptions& options) : options_(options) {
    if (options_.clock == nullptr) realClock_ = std::make_unique<RealClock>();
    clock_ = options_.clock != nullptr ? options_.clock : realClock_.get();
    clockStartUs_ = clock_->nowUs();
    // The seconds of the day follow the game's own clock from here, so that a
    // replay reads them as the game did.
    setDayMs(wallDayMs());
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_APP_NAME, options_.title.c_str());
    // SDL 2 takes the window's class and app id from these variables alone,
    // never from its hints, and else from the program's name (sevantik-window);
    // a user's own setting stays.
    ::setenv("SDL_VIDEO_X11_WMCLASS", kDesktopName, 0);
    ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", kDesktopName, 0);
    int videoStatus = 0;
    {
        // The display servers SDL probes and does not find complain on standard error.
        QuietStderr quiet;
        videoStatus = SDL_InitSubSystem(SDL_INIT_VIDEO);
    }
    if (videoStatus != 0) {
        throw FatalError(trTerminal("Das Fenster lässt sich nicht öffnen: %s", {SDL_GetError()}));
    }
    // Without a display SDL falls back to a driver that draws nowhere and
    // waits for input that never comes; only the user may ask for that.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && std::getenv("SDL_VIDEODRIVER") == nullptr) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw FatalError(trTerminal("Das Fenster lässt sich nicht öffnen: %s",
                                    {trTerminal("keine Anzeige (DISPLAY oder WAYLAND_DISPLAY ist nicht gesetzt)")}));
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options_.windowWidth, options_.windowHeight, flags);
    if (window_ != nullptr) {
        setIcon(window_);
        SDL_SetWindowMinimumSize(window_, kScreenWidth, kScreenHeight);
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
        if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer_ != nullptr) {
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kScreenWidth,
                                     kScreenHeight);
    }
    if (texture_ == nullptr) {
        const std::string error = SDL_GetError();
        if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
        if (window_ != nullptr) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw FatalError(trTerminal("Das Fenster lässt sich nicht öffnen: %s", {error}));
    }
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    if (options_.fullScreen) toggleFullScreen();
    SDL_StartTextInput();
    if (const char* file = std::getenv("SEVANTIK_TRACE_TIMES"); file != nullptr && *file != '\0') {
        trace_ = std::fopen(file, "w");
    }
    presentIfChanged();
    if (!options_.mute) sound_ = std::make_unique<Sound>();
}

ViewRect SdlMachine::view(int outW, int outH) const {
    return options_.sharpScaling ? shapeRect(outW, outH, options_.squarePixels)
                                 : viewRect(outW, outH, options_.squarePixels);
}

SdlMachine::~SdlMachine() {
    sound_.reset();
    if (enlarged_ != nullptr) SDL_DestroyTexture(enlarged_);
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
    if (trace_ != nullptr) std::fclose(trace_);
}

void SdlMachine::playTone(double hertz, double ticks) {
    if (sound_) sound_->play(hertz, ticks > 0 ? ticks / kTicksPerSecond : 0.0);
}

std::uint64_t SdlMachine::clockNow() { return (clock_->nowUs() - clockStartUs_) / 1000; }

void SdlMachine::notice(const std::string& text) {
    if (!options_.paintNotice) {
        Machine::notice(text);
        return;
    }
    notice_ = text;
    stale_ = true;
}

void SdlMachine::replayEnded() {
    // The real cursor goes where the game's pointer was left.
    const MouseReading at = pointerPosition();
    if (hasMouse()) warpPointer(at.x, at.y);
    stale_ = true;
    presentIfChanged();
}

void SdlMachine::setTitle(const std::string& text) {
    if (window_ != nullptr) SDL_SetWindowTitle(window_, text.c_str());
}

std::function<void()> SdlMachine::waker(std::function<void()> heard) {
    heard_ = std::move(heard);
    if (wakeEvent_ == 0) wakeEvent_ = SDL_RegisterEvents(1);
    const std::uint32_t type = wakeEvent_;
    // One wake in the queue at a time, however much comes meanwhile.
    const std::shared_ptr<std::atomic<bool>> pending = wakePending_;
    return [type, pending] {
        if (pending->exchange(true)) return;
        SDL_Event event{};
        event.type = type;
        SDL_PushEvent(&event);  // safe from any thread
    };
}

void SdlMachine::whileReplaying() {
    if (quit_) throw QuitRequested{};
    handlePending();  // only a close counts; the player's input is dropped meanwhile
}

bool SdlMachine::fullScreen() const {
    return coveringScreen_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlMachine::waitIdle(std::optional<std::uint64_t> untilMs) {
    if (quit_) throw QuitRequested{};
    presentIfChanged();
    // Input the game has not looked at yet is for the caller to read now.
    if (takeUnreadInput()) {
        handlePending();
        presentIfChanged();
        return;
    }
    // Without a deadline only input can end the wait, so it sleeps until input comes.
    int timeout = -1;
    if (untilMs) {
        const std::uint64_t now = liveClock();
        timeout = *untilMs <= now ? 0
                                  : static_cast<int>(std::min<std::uint64_t>(*untilMs - now,
                                                                             std::numeric_limits<int>::max()));
    }
    // SDL looks first for what came while the game was busy and returns it
    // at once; looking beforehand as well would cost a second look each wake.
    SDL_Event event;
    if (clock_->waitEvent(&event, timeout)) {
        handle(event);
        handlePending();
        presentIfChanged();
    }
}

void SdlMachine::pauseFor(double ms) {
    if (quit_) throw QuitRequested{};
    const std::uint64_t end = clock_->nowUs() + static_cast<std::uint64_t>(std::max(ms, 0.0) * 1000.0);
    for (;;) {
        presentIfChanged();
        const std::uint64_t now = clock_->nowUs();
        if (now >= end) break;
        const std::uint64_t leftUs = end - now;
        if (leftUs < 1000) {
            // SDL waits in whole milliseconds; the last fraction is slept.
            clock_->sleepUs(leftUs);
            continue;
        }
        // Input ends this sleep and is taken into the buffers at once; the pause goes on.
        SDL_Event event;
        if (clock_->waitEvent(&event, static_cast<int>(std::min<std::uint64_t>(leftUs / 1000, std::numeric_limits<int>::max())))) {
            handle(event);
            handlePending();
        }
    }
}

namespace {

/// Whether a window manager looks after the window: on X11 it draws a frame
/// around it and says how wide (SDL reports none without one). Only X11 is
/// asked; elsewhere full screen is SDL's.
bool managed(SDL_Window* window) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::string(driver) != "x11") return true;
    SDL_PumpEvents();  // the frame's width comes with the window manager's first events
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) return true;
    return top != 0 || left != 0 || bottom != 0 || right != 0;
}

}  // namespace

void SdlMachine::toggleFullScreen() {
    if (coveringScreen_) {
        coveringScreen_ = false;
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
        SDL_SetWindowPosition(window_, windowedX_, windowedY_);
    } else if (fullScreen()) {
        SDL_SetWindowFullscreen(window_, 0);
        // Without a window manager SDL keeps the full-screen size as the
        // window's; setting the size the window had puts the picture back in place.
        if (windowedWidth_ > 0) SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
    } else {
        SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
        SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
        SDL_Rect screen{};
        if (!managed(window_) &&
            SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &screen) == 0) {
            // Without a window manager SDL's full screen keeps the window where
            // it was, and part of the picture lies off the screen; a window
            // without a frame that covers the screen shows all of it.
            SDL_SetWindowBordered(window_, SDL_FALSE);
            SDL_SetWindowPosition(window_, screen.x, screen.y);
            SDL_SetWindowSize(window_, screen.w, screen.h);
            coveringScreen_ = true;
        } else {
            SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
    }
    stale_ = true;
}

void SdlMachine::presentIfChanged() {
    applyCursor();
    int outW = 1;
    int outH = 1;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    // Leaving full screen, a window system may change the size without an event that says so.
    if (outW != shownWidth_ || outH != shownHeight_) stale_ = true;
    // Most waits follow no drawing at all; they need not compare the picture.
    if (!takeDrawn() && !stale_) return;
    const Pixels& picture = std::as_const(*this).pixels();
    std::array<std::uint32_t, 16> colours{};
    for (int i = 0; i < 16; ++i) colours[static_cast<std::size_t>(i)] = argb(shownColour(i));
    if (!stale_ && colours == shownColours_ && picture == shownPixels_ && notice_ == shownNotice_) return;
    stale_ = false;
    shownWidth_ = outW;
    shownHeight_ = outH;
    shownColours_ = colours;
    shownPixels_ = picture;
    shownNotice_ = notice_;
    Pixels composed;
    const Pixels* source = &shownPixels_;
    if (!notice_.empty()) {
        composed = picture;
        options_.paintNotice(composed, mode(), notice_, notice_ == help_);
        source = &composed;
    }

    void* memory = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &memory, &pitch) == 0) {
        for (int y = 0; y < kScreenHeight; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(memory) + y * pitch);
            const std::uint8_t* from = source->data() + y * kScreenWidth;
            for (int x = 0; x < kScreenWidth; ++x) row[x] = colours[from[x] & 15u];
        }
        SDL_UnlockTexture(texture_);
    }
    const ViewRect view = this->view(outW, outH);
    const SDL_Rect target{view.x, view.y, view.w, view.h};
    SDL_Texture* shown = texture_;
    if (options_.sharpScaling) {
        // Enlarged by whole pixels first, so that the smooth reduction to the
        // final size blurs no more than the edges between pixels.
        const int across = (view.w + kScreenWidth - 1) / kScreenWidth;
        const int down = (view.h + kScreenHeight - 1) / kScreenHeight;
        if (enlarged_ == nullptr || enlargedWidth_ != across * kScreenWidth || enlargedHeight_ != down * kScreenHeight) {
            if (enlarged_ != nullptr) SDL_DestroyTexture(enlarged_);
            enlargedWidth_ = across * kScreenWidth;
            enlargedHeight_ = down * kScreenHeight;
            enlarged_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, enlargedWidth_,
                                          enlargedHeight_);
            if (enlarged_ != nullptr) SDL_SetTextureScaleMode(enlarged_, SDL_ScaleModeLinear);
        }
        if (enlarged_ != nullptr && SDL_SetRenderTarget(renderer_, enlarged_) == 0) {
            SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
            SDL_SetRenderTarget(renderer_, nullptr);
            shown = enlarged_;
        }
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, shown, nullptr, &target);
    SDL_RenderPresent(renderer_);
    tracePresent();
}

// When each picture was shown, on the wall clock in nanoseconds: the start-up
// benchmark compares the first with the time it started the program at.
void SdlMachine::tracePresent() {
    if (trace_ == nullptr) return;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::fprintf(trace_, "present %lld\n",
                 static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    std::fflush(trace_);
}

// The game hides the cursor around every drawing and shows it again before
// it waits; following it only here, when the picture is shown, hides that.
void SdlMachine::applyCursor() {
    const int wanted = mouseCursorVisible() ? 1 : 0;
    if (wanted == cursorShown_) return;
    SDL_ShowCursor(wanted != 0 ? SDL_ENABLE : SDL_DISABLE);
    cursorShown_ = wanted;
}

}  // namespace sevantik
