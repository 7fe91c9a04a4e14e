// SPDX-License-Identifier: GPL-3.0-or-later
// The ship auction in the real window, for the idle benchmark: a new game's
// companies own one ship each and cannot sell it, so the benchmark would
// have to play many quarters to reach an auction. This host sets up four
// shipowners (or as many as its argument says: with fewer, companies that
// nobody plays take part), the first with three ships in service, shows a
// black window until a key is pressed and then auctions the first
// shipowner's second ship. Nobody bids: the countdown runs its two stages,
// about four seconds, and the offer is withdrawn; Enter or a click ends it.
//
//   auction_host [SHIPOWNERS]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "fleet/ship_market.h"
#include "platform/sdl_machine.h"
#include "tests/window/auction_stage.h"

using namespace sevantik;

namespace {

/// The same draw for ever: no company that nobody plays ever bids.
class NeverBids : public RandomSource {
public:
    double next() override { return 0.5; }
    std::unique_ptr<RandomSource> lookAhead() const override { return std::make_unique<NeverBids>(); }
};

}  // namespace

int main(int argc, char** argv) {
    const int shipowners = argc > 1 ? std::clamp(std::atoi(argv[1]), 1, 4) : 4;
    try {
        SdlMachine machine(SdlOptions{.title = "sevantik-auction", .clock = nullptr, .paintNotice = {}, .controlDigit = {}});
        Console console(machine);
        NeverBids draws;
        Game game(console, draws);
        stageAuction(game, shipowners);
        console.input.waitForKey();
        ShipMarket::auction(game, 2);
        return 0;
    } catch (const QuitRequested&) {
        return 0;
    } catch (const FatalError& fatal) {
        std::fprintf(stderr, "auction_host: %s\n", fatal.what());
        return 1;
    }
}
