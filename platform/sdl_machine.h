// SPDX-License-Identifier: GPL-3.0-or-later
// The machine in a real window: SDL2 video, keyboard, mouse and audio.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "platform/machine.h"
#include "platform/view_rect.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace sevantik {

/// Where the window's time comes from: the steady clock and SDL's event
/// wait, or a test's clock that hands SDL's queue its events when their time comes.
class SdlClock {
public:
    virtual ~SdlClock() = default;
    virtual std::uint64_t nowUs() = 0;
    /// The next event of SDL's queue within `timeoutMs` (-1: however long it takes); false without one.
    virtual bool waitEvent(SDL_Event* event, int timeoutMs) = 0;
    /// Sleeps less than a millisecond.
    virtual void sleepUs(std::uint64_t us) = 0;
};

/// Draws a notice for the player over a copy of the picture; the last
/// argument says whether it is F1's help, which ends in words of its own.
using NoticePainter = std::function<void(std::array<std::uint8_t, kScreenWidth * kScreenHeight>&, DisplayMode,
                                         const std::string&, bool)>;

struct SdlOptions {
    /// Show each logical pixel square (a 320 x 200 shape) instead of the old 4:3 screen.
    bool squarePixels = false;
    /// Fill the space in the old shape: enlarged by whole pixels, then smoothly reduced.
    bool sharpScaling = false;
    bool fullScreen = false;
    bool mute = false;     ///< no sound device is opened
    bool noMouse = false;  ///< the game finds no mouse and plays with the keyboard pointer
    int windowWidth = 960;
    int windowHeight = 800;  ///< three logical pixels across, four down
    std::string title = "Sevantik";
    SdlClock* clock = nullptr;  ///< none: the real one
    NoticePainter paintNotice;  ///< none: notices go to standard error
    /// Ctrl with a digit from 1 to 3: the window keeps the key to itself when this takes it (a room's host's word).
    std::function<bool(int digit)> controlDigit;
};


class SdlMachine : public Machine {
public:
    /// Opens the window and, when there is one, the sound device. Throws FatalError without video.
    explicit SdlMachine(const SdlOptions& options = {});
    ~SdlMachine() override;

    /// True while the window fills the screen; Alt+Enter and F11 toggle it.
    bool fullScreen() const;
    /// Whether the game finds a mouse from the next reset on (a resumed game plays as it was recorded).
    void setMouse(bool present) { options_.noMouse = !present; }
    /// Shown over the picture until the next key or click, which it takes.
    void notice(const std::string& text) override;
    void setHelp(const std::string& text) override { help_ = text; }
    /// Shown in the window's frame beside the picture (UTF-8).
    void setTitle(const std::string& text);
    /// What another thread calls to end the window's wait: the window then
    /// calls `heard` on its own thread, and the game looks again.
    std::function<void()> waker(std::function<void()> heard);

protected:
    void waitIdle(std::optional<std::uint64_t> untilMs) override;
    void pauseFor(double ms) override;
    std::uint64_t clockNow() override;
    void playTone(double hertz, double ticks) override;
    void replayEnded() override;
    void whileReplaying() override;
    bool hasMouse() const override { return !options_.noMouse; }
    void pointerPlaced(int x, int y) override { warpPointer(x, y); }

private:
    class Sound;
    class RealClock;

    void handlePending();
    void handle(const SDL_Event& event);
    void handleKeyDown(const SDL_Event& event);
    void handleMouse(int windowX, int windowY);
    void toggleFullScreen();
    void warpPointer(int x, int y);
    void presentIfChanged();
    /// Where the picture goes in the drawable area, as the scaling chosen has it.
    ViewRect view(int outW, int outH) const;
    void applyCursor();
    void tracePresent();

    SdlOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Texture* enlarged_ = nullptr;  // sharp scaling: the picture enlarged by whole pixels
    int enlargedWidth_ = 0;
    int enlargedHeight_ = 0;
    std::unique_ptr<Sound> sound_;  // none when muted
    bool quit_ = false;
    std::unique_ptr<SdlClock> realClock_;
    SdlClock* clock_ = nullptr;
    std::uint64_t clockStartUs_ = 0;
    std::string notice_;
    std::string help_;
    std::string shownNotice_;
    // What the window shows now, to present only when the game changed something.
    bool stale_ = true;
    Pixels shownPixels_{};
    std::array<std::uint32_t, 16> shownColours_{};
    int shownWidth_ = 0;
    int shownHeight_ = 0;
    // The window's size before it went full screen, to return to.
    int windowedWidth_ = 0;
    int windowedHeight_ = 0;
    int windowedX_ = 0;
    int windowedY_ = 0;
    bool coveringScreen_ = false;  // full screen made by the window itself, without a window manager
    int cursorShown_ = -1;  // -1 until first applied
    std::uint32_t wakeEvent_ = 0;  // 0 until a waker is made
    std::function<void()> heard_;
    bool dropDigitText_ = false;  // the text of a digit the window kept to itself
    std::shared_ptr<std::atomic<bool>> wakePending_ = std::make_shared<std::atomic<bool>>(false);
    // The start-up benchmark's record of when pictures were shown.
    std::FILE* trace_ = nullptr;
};

}  // namespace sevantik
