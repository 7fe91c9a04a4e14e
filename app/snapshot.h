// SPDX-License-Identifier: GPL-3.0-or-later
// The game at a turn's start, as a recording keeps it: everything the waits
// after it depend on, so that the game goes on from it as it would have gone
// on from the waits before it.
//
// It is taken where the least needs keeping: between two screens, when the
// turn cycle has begun a shipowner's turn and blanked the screen. No screen
// function is under way then, so the game is its state and its generators,
// the console's few fields and the machine's; the picture is blank (and the
// next screen draws its own), and of the blocks the screens cut from the
// pictures only whether they were cut. What a computer's summary was made
// from is made anew by its turn.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/game.h"
#include "screen/input.h"
#include "ui/pointer.h"

namespace sevantik {

/// A snapshot that cannot be read, and why.
class BadSnapshot : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A snapshot as read, before anything is changed by it.
struct KeptTurn {
    Transfer at;  ///< the screen the turn goes on with
    std::uint64_t seed = 0;
    std::uint64_t drawn = 0;  ///< the game's draws since its seed
    /// Each computer shipowner's own draws, for the slots the state says it plays.
    std::array<std::uint64_t, kCompanySlots + 1> computerDrawn{};
    /// The strengths of computer shipowners standing in for players away from a room; 0 for none.
    std::array<int, kCompanySlots + 1> standIns{};
    int choiceResult = 0;
    bool iconsCut = false;
    bool shipImagesCut = false;
    DisplayMode mode = DisplayMode::Cga;
    std::array<int, 16> colourMap{};
    int textColour = 15;
    int column = 1;
    int row = 1;
    InputState input;
    int keyPointerX = 0;
    int keyPointerY = 0;
    std::string keyText;
    Pointer::Pace pace;
    MachineState machine;
    /// The picture, when it is not blank.
    std::optional<std::vector<std::uint8_t>> pixels;
    GameState state;
};

/// Whether control going to `to` from `from` begins a shipowner's turn.
bool beginsTurn(ScreenId from, ScreenId to);
/// The snapshot of the game about to go on with `at`; "" when the game draws
/// from a source that cannot say where it stands (a test's).
std::string takeSnapshot(Game& game, Transfer at);
/// Reads a snapshot; throws BadSnapshot with the reason.
KeptTurn readSnapshot(std::string_view text);
/// Sets the game, its console and its machine as the snapshot has them; the
/// machine then plays the waits of `rest` and goes on live. Play goes on with kept.at.
void continueFrom(Game& game, const KeptTurn& kept, ScriptReader rest);

}  // namespace sevantik
