// SPDX-License-Identifier: GPL-3.0-or-later
// The ship auction in the real window, recorded, and the same auction
// replayed from its recording without a window: a bid clicked during the
// countdown lands in the poll it landed in, so the draws of the companies
// nobody plays, the bids and the sale come out the same. The state is
// prepared (a new game's companies cannot sell a ship), the same in both.
//
//   auction_window --record FILE        the window; a key starts the auction, a key after it ends
//   auction_window --replay FILE OUT.png  prints the screen and the cash, writes the picture
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "fleet/ship_market.h"
#include "platform/headless_machine.h"
#include "platform/recording_file.h"
#include "platform/screenshot.h"
#include "platform/sdl_machine.h"
#include "screen/screen_text.h"
#include "tests/window/auction_stage.h"

using namespace sevantik;

namespace {

constexpr std::uint64_t kSeed = 5;

/// Two shipowners: the first sells its second ship, the second bids in box
/// 1; the companies 3 and 4, which nobody plays, bid as their draws say.
/// A key starts the auction, and one after it ends the program.
void auction(Machine& machine) {
    Console console(machine);
    UniformRandom draws(kSeed);
    Game game(console, draws);
    stageAuction(game, 2);
    game.state.players[2].cash = 40e6;  // enough to bid
    console.input.waitForKey();
    ShipMarket::auction(game, 2);
    console.input.waitForKey();
    for (int p = 1; p <= 4; ++p) std::printf("cash %d %.0f\n", p, game.state.players[static_cast<std::size_t>(p)].cash);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        if (argc == 3 && std::strcmp(argv[1], "--record") == 0) {
            RecordingFile file(argv[2], RecordingFile::Mode::New);
            SdlMachine machine(SdlOptions{.title = "sevantik-auction", .clock = nullptr, .paintNotice = {}, .controlDigit = {}});
            file.begin(ScriptSettings{kSeed, false}, machine.milliseconds(), machine.dayMs());
            machine.record(&file);
            auction(machine);
            return 0;
        }
        if (argc == 4 && std::strcmp(argv[1], "--replay") == 0) {
            HeadlessMachine machine({}, true);
            machine.replayFirst(ScriptReader(readScriptText(argv[2])));
            try {
                auction(machine);
            } catch (const ScriptFinished&) {
            }
            std::cout << screenTextUtf8(machine.pixels());
            std::string error;
            if (!writePng(argv[3], displayImage(machine), error)) throw FatalError(error);
            return 0;
        }
        std::fprintf(stderr, "usage: auction_window --record FILE | --replay FILE OUT.png\n");
        return 2;
    } catch (const QuitRequested&) {
        return 0;
    } catch (const FatalError& fatal) {
        std::fprintf(stderr, "auction_window: %s\n", fatal.what());
        return 1;
    }
}
