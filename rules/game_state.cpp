// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/game_state.h"

#include <cmath>

#include "texts/catalog.h"

namespace sevantik {

namespace {

/// The number value of a short text: leading blanks skipped, then an
/// optional sign and digits up to the first other character. Anything
/// without digits reads as 0, as the game's own reading does.
int numberValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    int value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

/// Up to `length` characters from `pos`, empty past the end of the text.
std::string_view field(std::string_view text, std::size_t pos, std::size_t length) {
    return pos < text.size() ? text.substr(pos, length) : std::string_view{};
}

}  // namespace

ShipParticulars Ship::parseDescriptor(std::string_view descriptor) {
    const std::string_view type = descriptor.size() >= 2 ? descriptor.substr(descriptor.size() - 2) : descriptor;
    return {numberValue(field(descriptor, 0, 2)) * 1000, numberValue(field(descriptor, 2, 2)) * 10, numberValue(type)};
}

void GameState::initialise(RandomSource& random) {
    for (int p = 1; p <= 4; ++p) {
        players[p].shareHistory = {0, 50, 50, 50, 50, 50};
    }
    shipTypes = shipTypeTable();
    for (int g = 0; g <= kGoodCount; ++g) {
        goods[g].name = goodsTable()[g].name;
    }
    goodsMarketEmptyRow = " --    --    --    --      --";
    // In the game's language, set once at its start: the game keeps them.
    // TRANSLATORS: width 12; the shipyard's company, which no one plays: padded with blanks to 12
    defaultCompanyNames = {"", "", "Worldline   ", "White Star  ", "Transocean  ", tr("Stahlbau AG ")};
    quarterLabels = {"", "2/87", "3/87", "4/87", "1/88"};
    // TRANSLATORS: width 8; the owner of the shipyard's company
    defaultOwnerNames = {"", "", "Dr.Watson", "Dr.Jekyll", "Mr.Hyde", tr("Der Boss")};
    ports = portTable();

    for (int p = 1; p <= 4; ++p) {
        Player& player = players[p];
        player.shipCount = 1;
        player.cash = 1000000;
        player.ships[1].descriptor = "080003";
        player.ships[1].route = {0, kHomePort, kHomePort, kHomePort};
        player.sharesHeld[p] = 100000;
        player.sharePrice[3] = 50;
    }
    players[kShipyardSlot].sharePrice[3] = 180;

    // Only the order of the draws matters: six goods prices, then ports 2..15.
    for (int g = 1; g <= kGoodCount; ++g) {
        goods[g].worldPrice() = goodStartBases()[g];
    }
    for (int g = 1; g <= kGoodCount; ++g) {
        // floor((1 + 0.75 r) base) written as base + floor(0.75 base r): the
        // same whole part, but 1 + 0.75 r rounds to 1.75 for r just below 1,
        // which would lift Kaffee to 1085 and Erdoel to 3766.
        const int base = goods[g].worldPrice();
        goods[g].worldPrice() = base + static_cast<int>(std::floor(0.75 * base * random.next()));
    }
    for (int i = 2; i <= 15; ++i) {
        Port& port = ports[i];
        port.priceLevel[2] = portPriceLevel(100, goods[port.producedGood].worldPrice(), random.next());
    }

    forecastPending = -1;
    year = 1988;
    quarter = 1;
}

int Ship::legPort(const GameState& state, int p, int n, int k) {
    const Ship& ship = state.players[p].ships[n];
    return ship.ageMonths >= 0 ? ship.route[k] : 0;
}

std::string GameState::formatQuarterLabel(int quarter, int year) {
    const int yy = (year % 100 + 100) % 100;
    return std::to_string(quarter) + "/" + (yy < 10 ? "0" : "") + std::to_string(yy);
}

}  // namespace sevantik
