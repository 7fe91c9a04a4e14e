// SPDX-License-Identifier: GPL-3.0-or-later
// The machine in a web page: display memory drawn on a canvas, the page's key
// and pointer events, tones through Web Audio, and waits that hand control
// back to the browser. The game stays one flow of control: compiled with
// Asyncify, a wait unwinds it, the browser runs its events, and it resumes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"

namespace sevantik {

struct BrowserOptions {
    bool mute = false;     ///< no tones
    bool noMouse = false;  ///< the game finds no mouse and plays with the keyboard pointer
};

class BrowserMachine : public Machine {
public:
    /// Takes over the page's canvas and input; there is one such machine at a time.
    explicit BrowserMachine(const BrowserOptions& options = {});
    ~BrowserMachine() override;


    // The page's event handlers call these while the game waits.
    /// A key event by its key value; true when the game took it, so that the
    /// browser does not act on the key as well.
    bool keyEvent(std::string_view key, bool command);
    /// The pointer at logical pixel (x, y) with these buttons held (1 left, 2 right);
    /// true when the game took it (it plays without a mouse otherwise).
    bool pointerEvent(int x, int y, int buttons);
    /// The page lost the focus: a release elsewhere would never arrive.
    void focusLost();
    /// Hands control to the browser until input comes or the page calls
    /// Module.wake(): a wait that is none of the game's (for a room's recording).
    void sleepUntilWoken();

    /// Whether the game finds a mouse: a recording played on says.
    void setMouse(bool present) { options_.noMouse = !present; }
    /// Shown in the page's status line, beside the picture, until the page is left.
    void notice(const std::string& text) override;
    void setHelp(const std::string& text) override;
    /// What F1 shows now (code page 437, lines ending in '\n').
    const std::string& help() const { return help_; }

    /// The machine the page's events go to; none before one is made.
    static BrowserMachine* current();

protected:
    void waitIdle(std::optional<std::uint64_t> untilMs) override;
    void pauseFor(double ms) override;
    std::uint64_t clockNow() override;
    void playTone(double hertz, double ticks) override;
    bool hasMouse() const override { return !options_.noMouse; }

private:
    void presentIfChanged();

    BrowserOptions options_;
    bool inputArrived_ = false;  // since the last wait returned
    double clockStart_ = 0;
    int buttons_ = 0;
    std::string help_;
    // What the canvas shows now, to draw only when the game changed something.
    Pixels shownPixels_{};
    std::array<std::uint32_t, 16> shownColours_{};
    int cursorShown_ = -1;  // -1 until the first picture
    std::vector<std::uint8_t> rgba_;
};

/// Tells the page that the game is over; `problem` says why when it failed.
void tellPageGameEnded(std::string_view problem);

}  // namespace sevantik
