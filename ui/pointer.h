// SPDX-License-Identifier: GPL-3.0-or-later
// What every screen asks to learn where the player points: the mouse, or
// without one the keyboard pointer; and the confirmation wait.
#pragma once

#include <string>

#include "screen/block.h"
#include "screen/input.h"
#include "screen/screen.h"
#include "screen/sound.h"

namespace sevantik {

/// Real time of one step of the old empty counting loops.
constexpr double kMsPerCountingStep = 0.5;
/// How often a held button repeats a shipyard item, a route leg or the
/// freight offer's switch: about three steps a second, a pace a player can
/// follow and let go of at the right moment.
constexpr double kHeldButtonRepeatMs = 330;
/// How often a marker that follows the mouse's movement may step: fast
/// enough to follow the hand, slow enough that a small twitch of the mouse
/// moves it by one line and not by five.
constexpr double kMarkerStepMs = 120;

class Pointer {
public:
    Pointer(Screen& screen, Input& input, Sound& sound) : screen_(screen), input_(input), sound_(sound) {}

    /// The point chosen with the keys; what x() and y() report without a mouse.
    int keyPointerX = 0;
    int keyPointerY = 0;
    /// Raw text of the last key the keyboard pointer read.
    std::string keyText;

    bool mousePresent() const { return input_.state.mousePresent != 0; }
    /// Button state; with a mouse read from the driver and kept in mouseButtons.
    int buttons();
    /// With a mouse its horizontal position divided by the factor, unrounded.
    double x();
    double y();
    void show() { input_.mouse.show(); }
    void hide() { input_.mouse.hide(); }

    /// The two-phase keyboard pointer: left and right until another key, then
    /// up and down, until Enter. The caller has put `image` at the pointer.
    void pickByKeys(const Block& image);
    /// Waits for a point as the main screen and the shipyard do: a mouse
    /// button, or without a mouse the keyboard pointer drawn with `image`
    /// (put first unless it is already on the screen); then the
    /// confirmation tail. The point is read by x() and y().
    void pickPoint(const Block& image, bool imageDrawn = false);
    /// One pass of a polling loop that moves a marker or repeats a held
    /// button. While the pointer moves or a button is held, a pass lasts `ms`
    /// from the last, so the marker keeps its pace; after a quiet pass the
    /// wait sleeps until input comes and the pass follows it at once.
    void pollWait(double ms);
    /// Lets `ms` pass from now, input arriving meanwhile: the pace of a
    /// held button's repeat after a step it has just made.
    void repeatWait(double ms);
    /// Waits for a button pressed or Enter typed once the screen is shown;
    /// other keys are read and dropped.
    void waitForButtonOrEnter();
    /// Waits for a button or Enter as waitForButtonOrEnter does, clicks,
    /// pauses `pauseSteps` counting steps and waits until the buttons are up.
    void waitForConfirm(int pauseSteps);
    /// Forgets the last press and waits until every button is up, so that the
    /// next screen does not take the press that ended this one as its own.
    void waitForRelease();
    /// The tail of the confirmation wait, after a choice has been read.
    void confirmTail(int pauseSteps);
    /// An empty counting loop of the old game, as a pause that keeps input buffered.
    void pause(int steps);

    /// The pace of the polling loops, which a kept game keeps.
    struct Pace {
        bool moving = false;
        std::uint64_t lastPassAt = 0;
    };
    Pace pace() const { return {moving_, lastPassAt_}; }
    void setPace(Pace pace) {
        moving_ = pace.moving;
        lastPassAt_ = pace.lastPassAt;
    }

private:
    void movePointerImage(const Block& image, int x, int y);

    Screen& screen_;
    Input& input_;
    Sound& sound_;
    bool moving_ = false;          // the last pass saw the pointer move or a button held
    std::uint64_t lastPassAt_ = 0;  // when it ended, on the machine's clock
};

}  // namespace sevantik
