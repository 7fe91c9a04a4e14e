// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/screens.h"

#include "accounts/notice.h"
#include "accounts/statement.h"
#include "app/help_texts.h"
#include "app/snapshot.h"
#include "fleet/freight_offer.h"
#include "fleet/route_screen.h"
#include "fleet/ship_market.h"
#include "fleet/shipyard.h"
#include "game/award.h"
#include "game/computer_turn.h"
#include "game/main_screen.h"
#include "game/quarter_processor.h"
#include "game/share_board.h"
#include "game/start_up.h"
#include "game/turn_cycle.h"
#include "markets/goods_market.h"
#include "markets/share_market.h"
#include "markets/world_market.h"

namespace sevantik {

// Runs the screen to its end and hands back its answer. Only the turn notices, the delivery notice
// and the ship auction are given the transfer's argument; for every other screen it is dropped
// here. A new ScreenId needs its case in this switch, or control going to it ends the game.
Transfer runScreen(Game& game, Transfer transfer) {
    switch (transfer.to) {
    case ScreenId::StartCycle:
        return TurnCycle::startCycle(game);
    case ScreenId::NextPlayer:
        return TurnCycle::nextPlayer(game);
    case ScreenId::QuarterNotice:
        return Statement::showQuarterNotice(game);
    case ScreenId::Expenses:
        return Statement::showExpenses(game);
    case ScreenId::Income:
        return Statement::showIncome(game);
    case ScreenId::TurnNotices:
        return TurnCycle::turnNotices(game, transfer.argument);
    case ScreenId::FoundingNotice:
        return Notice::show(game, Notice::Founding);
    case ScreenId::DeliveryNotice:
        return Notice::show(game, Notice::Delivery, transfer.argument);
    case ScreenId::MainScreen:
        return MainScreen::show(game);
    case ScreenId::FreightOffer:
        return FreightOffer::run(game);
    case ScreenId::RouteScreen:
        return RouteScreen::show(game);
    case ScreenId::Shipyard:
        return Shipyard::chooseType(game);
    case ScreenId::ShipMarket:
        return ShipMarket::showList(game);
    case ScreenId::ShareMarket:
        return ShareMarket::run(game);
    case ScreenId::WorldMarket:
        return WorldMarketScreen::run(game);
    case ScreenId::GoodsMarket:
        return GoodsMarket::run(game);
    case ScreenId::QuarterProcessing:
        return QuarterProcessor::run(game);
    case ScreenId::ShareBoard:
        return ShareBoard::show(game);
    case ScreenId::Award:
        return Award::show(game);
    case ScreenId::ComputerTurn:
        return ComputerTurn::play(game);
    case ScreenId::ShipAuction:
        return ShipMarket::auction(game, transfer.argument);
    case ScreenId::ComputerSummary:
        return ComputerTurn::showSummary(game);
    case ScreenId::Stop:
        break;
    }
    // Reached for Stop and for a value without a case; the loop in run() ends on it.
    return {ScreenId::Stop};
}

namespace {

// Goes from screen to screen until one answers Stop. `last` is the screen control came from, which
// beginsTurn() needs to tell a turn's start from any other way to the same screen.
void run(Game& game, ScreenId last, Transfer from, const std::function<void(ScreenId)>& reached) {
    // F1 shows the help of the question or the screen the game is at, in
    // the window and in the page alike.
    Machine& machine = game.console.machine;
    for (Transfer next = from; next.to != ScreenId::Stop;) {
        machine.setHelp(helpText(next.to));
        // The snapshot is taken before the screen runs, so that going on from it runs this very
        // screen. When NextPlayer answers ComputerTurn, the snapshot names ComputerTurn and
        // nothing of that turn has happened yet.
        if (beginsTurn(last, next.to) && game.console.machine.keepsSnapshots()) {
            const std::string snapshot = takeSnapshot(game, next);
            // An empty text means this game cannot be kept as a snapshot; play goes on without
            // one, and without a checkpoint.
            if (!snapshot.empty()) {
                game.console.machine.snapshot(snapshot);
                game.console.machine.checkpoint();
            }
        }
        // Called after the snapshot and before the screen, so what the caller does here comes
        // ahead of anything the screen draws or asks.
        if (reached) reached(next.to);
        last = next.to;
        next = runScreen(game, next);
    }
}

}  // namespace

namespace {

/// A room hands a player's shipowner to a computer shipowner through the machine, recorded as input is.
void hearStandIns(Game& game) {
    game.console.machine.onStandIn([&game](int slot, int strength) { game.standIn(slot, strength); });
}

}  // namespace

void playFrom(Game& game, Transfer from, const std::function<void(ScreenId)>& reached) {
    hearStandIns(game);
    // NextPlayer stands in as the screen before, so that a kept turn counts as a turn's start
    // again and gets a snapshot of its own at once.
    run(game, ScreenId::NextPlayer, from, reached);
}

void play(Game& game, const std::function<void(ScreenId)>& reached) {
    hearStandIns(game);
    Machine& machine = game.console.machine;
    game.startUpReached = [&machine](StartUpStep step) { machine.setHelp(helpText(step)); };
    // The start-up runs to its end before the loop is entered. Stop as the screen before keeps its
    // first transfer from counting as a turn's start.
    run(game, ScreenId::Stop, StartUp::run(game), reached);
}

}  // namespace sevantik
