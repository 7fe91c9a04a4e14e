#include "platform/sdl_machine.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#define SEVANTIK_QUIET_STDERR 1
#endif

#include "platform/tone_generator.h"
#include "texts/catalog.h"
#include "texts/cp437.h"

namespace sevantik {

namespace {

constexpr double kTicksPerSecond = 18.2;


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

std::uint32_t argb(const std::array<std::uint8_t, 3>& rgb) {
    return 0xFF000000u | (std::uint32_t{rgb[0]} << 16) | (std::uint32_t{rgb[1]} << 8) | rgb[2];
}

// The sound servers and libraries SDL tries may write to standard error
// while probing for a device that is not there; a game without sound says
// nothing about it, so their output is dropped while SDL looks for one.
class QuietStderr {
public:
#ifdef SEVANTIK_QUIET_STDERR
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(2);
        const int null = open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) dup2(null, 2);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, 2);
            close(saved_);
        }
    }
#else
    QuietStderr() = default;
    ~QuietStderr() = default;
#endif
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

// The sound device, kept on a thread of its own so that neither finding it
// (SDL probes its sound servers and drivers, which may take a tenth of a
// second) nor opening and closing it ever holds up the window. The device
// is open only while a tone plays and a moment after: an open SDL device
// wakes its audio thread for every buffer, silent or not, and a game that
// waits should not wake at all. The generator is touched only under the
// device lock, as SDL's audio thread fills the buffers from it.
class SdlMachine::Sound {
public:
    // An SDL thread: SDL frees what it keeps for the thread when it ends, and
    // the signals that end the game stay with the window's thread.
    Sound() : thread_(SDL_CreateThread(&Sound::runThread, "sevantik-sound", this)) {}
    ~Sound() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        SDL_WaitThread(thread_, nullptr);
    }
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    /// Returns at once; the tone starts as soon as the device is open.
    void play(double hertz, double seconds) {
        {
            std::lock_guard lock(mutex_);
            request_ = Request{hertz, seconds};
        }
        wake_.notify_one();
    }

private:
    using Clock = std::chrono::steady_clock;
    /// How long the device stays open after a tone: a quick run of clicks,
    /// or a held button's repeated tone, does not open it for each one.
    static constexpr auto kLinger = std::chrono::milliseconds(500);

    struct Request {
        double hertz;
        double seconds;
    };

    static void fill(void* self, Uint8* stream, int length) {
        auto& sound = *static_cast<Sound*>(self);
        const auto count = static_cast<std::size_t>(length) / sizeof(std::int16_t);
        sound.wave_.fill(std::span<std::int16_t>(reinterpret_cast<std::int16_t*>(stream), count));
    }

    static int runThread(void* self) {
        static_cast<Sound*>(self)->run();
        return 0;
    }

    void run() {
        {
            // SDL's own complaints about a missing device go to its log; keep that quiet too.
            SDL_LogSetPriority(SDL_LOG_CATEGORY_AUDIO, SDL_LOG_PRIORITY_CRITICAL);
            QuietStderr quiet;
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;  // no sound: tones are silence
        }
        // A driver may come up with no device behind it; it would still keep
        // a thread that looks for one ten times a second. Without a device at
        // the start the game stays silent, as it always did.
        if (!open()) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return;
        }
        closeAt_ = Clock::now() + kLinger;
        std::unique_lock lock(mutex_);
        while (!stop_) {
            if (request_) {
                const Request tone = *request_;
                request_.reset();
                lock.unlock();
                start(tone);
                lock.lock();
            } else if (device_ == 0) {
                wake_.wait(lock);
            } else if (wake_.wait_until(lock, closeAt_) == std::cv_status::timeout && !request_ && !stop_) {
                lock.unlock();
                closeIfSilent();
                lock.lock();
            }
        }
        lock.unlock();
        if (device_ != 0) SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void start(const Request& tone) {
        const bool sounds = tone.hertz > 0 && tone.seconds > 0;
        if (device_ == 0 && !sounds) return;  // nothing plays that could be ended
        if (device_ == 0 && !open()) return;
        SDL_LockAudioDevice(device_);
        wave_.play(tone.hertz, tone.seconds);
        SDL_UnlockAudioDevice(device_);
        closeAt_ = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(std::max(tone.seconds, 0.0))) +
                   kLinger;
    }

    bool open() {
        SDL_AudioSpec want{};
        want.freq = 44100;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = 512;  // about 12 ms: a click must not lag the key that caused it
        want.callback = &Sound::fill;
        want.userdata = this;
        SDL_AudioSpec have{};
        QuietStderr quiet;
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (device_ == 0) return false;
        wave_ = sevantik::ToneGenerator(have.freq);
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

    // The tone has faded out by now and its last buffers have been played, so
    // closing cuts nothing off.
    void closeIfSilent() {
        SDL_LockAudioDevice(device_);
        const bool playing = wave_.playing();
        SDL_UnlockAudioDevice(device_);
        if (playing) {
            closeAt_ = Clock::now() + kLinger;
            return;
        }
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<Request> request_;  // under mutex_
    bool stop_ = false;               // under mutex_
    // The rest belongs to the thread.
    SDL_AudioDeviceID device_ = 0;
    sevantik::ToneGenerator wave_;
    Clock::time_point closeAt_{};
    SDL_Thread* thread_;  // last: it starts with everything above in place; none means silence
};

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

void SdlMachine::handlePending() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) handle(event);
}

void SdlMachine::handle(const SDL_Event& event) {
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
        options_.paintNotice(composed, mode(), notice_);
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
