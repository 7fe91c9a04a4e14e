// The machine in a real window: SDL2 video, keyboard, mouse and audio.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/machine.h"
#include "platform/script_player.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace sevantik {

struct SdlOptions {
    /// Show each logical pixel square (a 320 x 200 shape) instead of the old 4:3 screen.
    bool squarePixels = false;
    bool fullScreen = false;
    bool mute = false;     ///< no sound device is opened
    bool noMouse = false;  ///< the game finds no mouse and plays with the keyboard pointer
    int windowWidth = 960;
    int windowHeight = 720;
    std::string title = "Sevantik";
};

/// Where the picture goes in a drawable area: whole multiples of the logical
/// size when at least one fits, otherwise the largest fit of the same shape; centred.
struct ViewRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};
ViewRect viewRect(int areaWidth, int areaHeight, bool squarePixels);

class SdlMachine : public Machine {
public:
    /// Opens the window and, when there is one, the sound device. Throws FatalError without video.
    explicit SdlMachine(const SdlOptions& options = {});
    ~SdlMachine() override;

    void tone(double hertz, double ticks) override;
    int secondsSinceMidnight() override;
    std::uint64_t milliseconds() override;
    std::uint64_t nextSecondAt() override;
    void pause(double ms) override;

    /// Plays `script` first on a virtual clock, at full speed and without
    /// showing it or sounding its tones; the window goes on live from where
    /// the script ends. The player's own input waits until then.
    void replayFirst(std::vector<ScriptEvent> script);
    bool replaying() const { return replay_.has_value(); }
    /// The clock's reading where the replay ended and the game went on live.
    std::uint64_t liveFrom() const { return liveOffset_; }

    /// True while the window fills the screen; Alt+Enter and F11 toggle it.
    bool fullScreen() const;

protected:
    void waitIdle(std::optional<std::uint64_t> untilMs) override;
    bool hasMouse() const override { return !options_.noMouse; }
    void pointerCentred() override;

private:
    class Sound;

    void handlePending();
    void handle(const SDL_Event& event);
    void handleKeyDown(const SDL_Event& event);
    void handleMouse(int windowX, int windowY);
    void toggleFullScreen();
    void warpPointer(int x, int y);
    void presentIfChanged();
    void applyCursor();
    void trace(const char* what);

    SdlOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    std::unique_ptr<Sound> sound_;  // none when muted
    bool quit_ = false;
    // A recording being played before the game goes on live, and the clock
    // after it: the virtual time it reached plus the live time since.
    std::optional<ScriptPlayer> replay_;
    std::uint64_t liveOffset_ = 0;
    std::uint64_t liveStart_ = 0;
    // What the window shows now, to present only when the game changed something.
    bool stale_ = true;
    Pixels shownPixels_{};
    std::array<std::uint32_t, 16> shownColours_{};
    int shownWidth_ = 0;
    int shownHeight_ = 0;
    // The window's size before it went full screen, to return to.
    int windowedWidth_ = 0;
    int windowedHeight_ = 0;
    int cursorShown_ = -1;  // -1 until first applied
    // The benchmarks' record of when input arrived and pictures were shown.
    std::FILE* trace_ = nullptr;
};

}  // namespace sevantik
