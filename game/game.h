// SPDX-License-Identifier: GPL-3.0-or-later
// One run of the program: the console, the game state, the picture blocks and
// the hand-over between screens.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "computer/policy.h"
#include "rules/game_state.h"
#include "rules/random.h"
#include "screen/block.h"
#include "ui/choice_box.h"
#include "ui/console.h"

namespace sevantik {

/// The block stores of the pictures and of what the screens cut from them.
struct Pictures {
    explicit Pictures(DisplayMode mode);

    Block mainPicture;
    Block shipyardPicture;
    Block worldMapPicture;
    Block awardPicture;
    std::array<Block, 9> iconImage;  ///< [1..8]
    Block pointerImage;
    std::array<Block, 7> shipTypeImage;  ///< [1..6]
};

/// Where control goes next. Screens hand over by returning one of these, so
/// that the stack never grows from screen to screen.
enum class ScreenId {
    StartCycle,
    NextPlayer,
    QuarterNotice,
    Expenses,
    Income,
    TurnNotices,     ///< the founding notice or the ageing walk from ship slot `argument`
    FoundingNotice,
    DeliveryNotice,  ///< for ship slot `argument`
    MainScreen,
    FreightOffer,
    RouteScreen,
    Shipyard,
    ShipMarket,
    ShareMarket,
    WorldMarket,
    GoodsMarket,
    QuarterProcessing,
    ShareBoard,
    Award,
    ComputerTurn,     ///< a computer shipowner plays its turn
    ShipAuction,      ///< the auction of the current shipowner's ship slot `argument`
    ComputerSummary,  ///< what the computer shipowner's turn did
    Stop,
};

/// The steps of the start-up that wait for the player, each with a help of its own.
enum class StartUpStep {
    DisplayMode,    ///< "Welche Auflösung"
    MousePosition,  ///< "Mouseposition okay?"
    MouseFactor,    ///< "Mouse-Faktor:"
    Title,          ///< the title picture's wait
    Entry,          ///< the names, the companies and the level
    Computers,      ///< how many shipowners the computer plays
    Strength,       ///< how strong they are
};

struct Transfer {
    ScreenId to = ScreenId::Stop;
    int argument = 0;
};

/// What the turn of the computer shipowner now playing did, for its summary.
struct ComputerTurnRecord {
    TurnLog log;
    /// The fleet as the turn left it, before an auction closed up the slots:
    /// the ship slots of the log name these ships.
    std::array<Ship, kShipSlots + 1> fleet{};
    /// Whether the ship it offered went up for auction, and to whom it was
    /// knocked down (0 when the offer was withdrawn) at which bid.
    bool auctioned = false;
    int buyer = 0;
    int bidMio = 0;
    /// The cash before the turn began, for the change the summary shows.
    double cashBefore = 0;
};

struct Game {
    Game(Console& con, RandomSource& draws, std::optional<std::uint64_t> givenSeed = std::nullopt)
        : console(con), random(draws), seed(givenSeed), choiceBox(con) {}

    Console& console;
    GameState state;
    RandomSource& random;
    /// The seed of the game's draws: the one given on the command line or in
    /// the recording, or else the clock's, which the start-up sets here.
    std::optional<std::uint64_t> seed;
    ChoiceBox choiceBox;
    std::unique_ptr<Pictures> pictures;
    /// The computer shipowners, one for each slot the program plays, each
    /// drawing its own choices from the game's seed and its slot.
    std::array<std::unique_ptr<TurnPolicy>, kCompanySlots + 1> computers;
    ComputerTurnRecord computerTurn;
    /// Hears of each step of the start-up as it begins: what F1 shows
    /// follows the question on the screen. None is needed.
    std::function<void(StartUpStep)> startUpReached;
    /// The row of the name entry being typed (1 to 4); 0 outside the entry.
    /// A room on a server takes each row from a seat of its own.
    int entryRow = 0;
    /// While an auction takes bids: the seller's slot; 0 otherwise. A room
    /// takes each bidder's bids from the bidder's own seat.
    int biddingSeller = 0;

    /// Computer shipowners that play human shipowners' turns while their
    /// players are away from a room; none for a slot its player plays.
    std::array<std::unique_ptr<TurnPolicy>, kCompanySlots + 1> standIns;

    /// Seats `count` computer shipowners of `strength` behind the humans.
    void seatComputers(int count, int strength);
    /// A computer shipowner of `strength` plays the human shipowner of
    /// `slot` from its next turn on; 0 gives the slot back to its player.
    void standIn(int slot, int strength);
    /// The strength of the computer shipowner standing in for `slot`; 0 for none.
    int standInStrength(int slot) const;
    /// Whether the program plays the turns of `slot`: a computer shipowner's, or a stand-in's.
    bool playedByComputer(int slot) const;
    /// A computer shipowner, freshly seeded, for each slot the state says the program plays.
    void seatComputerPolicies();
    /// The computer shipowner of a slot, or the one standing in for its
    /// player; none for a slot the program does not play.
    TurnPolicy* computer(int slot) const;

    Screen& screen() { return console.screen; }
    Input& input() { return console.input; }
    Pointer& pointer() { return console.pointer; }
    Sound& sound() { return console.sound; }
    Pictures& blocks() { return *pictures; }
    Player& current() { return state.players[static_cast<std::size_t>(state.currentPlayer)]; }
};

}  // namespace sevantik
