// SPDX-License-Identifier: GPL-3.0-or-later
// A room made ready for the tests in a server's state folder: three human
// shipowners at the start of the first one's turn, who has three ships in
// service and so can sell one at auction (a new game's companies cannot),
// and the others the money to bid. The seats' tokens are the ones given.
//
//   room_stage FOLDER ROOM TOKEN1 TOKEN2 TOKEN3
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/snapshot.h"
#include "platform/atomic_file.h"
#include "platform/headless_machine.h"
#include "platform/recording_file.h"
#include "platform/room_protocol.h"
#include "server/room.h"
#include "tests/window/auction_stage.h"

using namespace sevantik;

int main(int argc, char** argv) {
    if (argc != 6 || !isRoomCode(argv[2])) {
        std::cerr << "usage: room_stage FOLDER ROOM TOKEN1 TOKEN2 TOKEN3\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const std::string room = argv[2];
    constexpr std::uint64_t kSeed = 5;
    HeadlessMachine machine({}, true);
    Console console(machine);
    UniformRandom random(kSeed);
    Game game(console, random, kSeed);
    stageAuction(game, 3);
    for (int p = 2; p <= 3; ++p) game.state.players[static_cast<std::size_t>(p)].cash = 40e6;
    const std::string snapshot = takeSnapshot(game, {ScreenId::QuarterNotice});
    if (snapshot.empty()) {
        std::cerr << "room_stage: no snapshot\n";
        return 1;
    }
    ScriptSettings settings;
    settings.seed = kSeed;
    settings.language = "de";
    std::string seats;
    for (int seat = 1; seat <= 3; ++seat) {
        if (!isSeatToken(argv[2 + seat])) {
            std::cerr << "room_stage: " << argv[2 + seat] << " is no token\n";
            return 2;
        }
        seats += std::to_string(seat) + " " + seatTokenHash(argv[2 + seat]) + "\n";
    }
    std::string error;
    std::filesystem::create_directories(folder);
    if (!writeFileAtomically((folder / (room + ".txt")).string(),
                             recordingHeader(settings, machine.milliseconds(), machine.dayMs()) +
                                 recordingSnapshot(snapshot),
                             error) ||
        !writeFileAtomically((folder / (room + ".seats")).string(), seats, error)) {
        std::cerr << "room_stage: " << error << "\n";
        return 1;
    }
    return 0;
}
