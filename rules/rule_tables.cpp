// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/rule_tables.h"

#include <algorithm>
#include <cmath>

#include "texts/catalog.h"

namespace sevantik {

// The names are German data: the state and the recordings keep them as they
// are, and the screens translate them where they show them (translate()).

const std::array<ShipType, kShipTypeCount + 1>& shipTypeTable() {
    static const std::array<ShipType, kShipTypeCount + 1> table{{
        {"", "--", 0, 0, 0, 0, 0},
        // TRANSLATORS: width 16; a ship type, as the lists of ships show it
        {N_("Frachtdampfer"),
         // TRANSLATORS: width 2; "Frachtdampfer" in two letters, as the route lists show the type
         N_("Fd"), 1000, 3000, 0, 0, 9},
        // TRANSLATORS: width 16; a ship type, as the lists of ships show it
        {N_("Frachtschiff"),
         // TRANSLATORS: width 2; "Frachtschiff" in two letters, as the route lists show the type
         N_("Fs"), 4000, 6000, 0, 0, 10},
        // TRANSLATORS: width 16; a ship type, as the lists of ships show it
        {N_("Großes Frachtschiff"),
         // TRANSLATORS: width 2; "Großes Frachtschiff" in two letters, as the route lists show the type
         N_("GF"), 7000, 9000, 0, 0, 14},
        // TRANSLATORS: width 16; a ship type, as the lists of ships show it
        {N_("Kombi-Schiff"),
         // TRANSLATORS: width 2; "Kombi-Schiff" in two letters, as the route lists show the type
         N_("Ks"), 6000, 8000, 200, 400, 27},
        // TRANSLATORS: width 16; a ship type, as the lists of ships show it
        {N_("Tankschiff"),
         // TRANSLATORS: width 2; "Tankschiff" in two letters, as the route lists show the type
         N_("Ta"), 4000, 9000, 0, 0, 32},
        // TRANSLATORS: width 16; a ship type, as the lists of ships show it
        {N_("Passagierschiff"),
         // TRANSLATORS: width 2; "Passagierschiff" in two letters, as the route lists show the type
         N_("Pa"), 0, 0, 300, 800, 51},
    }};
    return table;
}

const std::array<Good, kGoodCount + 1>& goodsTable() {
    static const std::array<Good, kGoodCount + 1> table{{
        {"------", {}},
        // TRANSLATORS: width 6; a good, as the lists show it
        {N_("Weizen"), {}},
        // TRANSLATORS: width 6; a good, as the lists show it
        {N_("Kaffee"), {}},
        // TRANSLATORS: width 6; a good, as the lists show it
        {N_("Kakao"), {}},
        // TRANSLATORS: width 6; a good, as the lists show it
        {N_("Erdöl"), {}},
        // TRANSLATORS: width 6; a good, as the lists show it
        {N_("Tee"), {}},
        // TRANSLATORS: width 6; a good, as the lists show it
        {N_("Reis"), {}},
    }};
    return table;
}

const std::array<int, kGoodCount + 1>& goodStartBases() {
    static const std::array<int, kGoodCount + 1> bases{0, 174, 620, 417, 2152, 809, 278};
    return bases;
}

const std::array<Port, kFreightPort + 1>& portTable() {
    static const std::array<Port, kFreightPort + 1> table{{
        {"----    ", 0, 1, {}},
        // TRANSLATORS: width 8; a port, padded with blanks to 8 (they blank the name shown before)
        {N_("Hamburg "), 0, 1, {}},
        // TRANSLATORS: width 8; a port, padded with blanks to 8 (they blank the name shown before)
        {N_("New York"), 1, 3206, {}},
        // TRANSLATORS: width 8; a port, padded with blanks to 8 (they blank the name shown before)
        {N_("Houston "), 4, 4504, {}},
        // TRANSLATORS: width 8; a port, padded with blanks to 8 (they blank the name shown before)
        {N_("Honduras"), 2, 5301, {}},
        // TRANSLATORS: width 8; a port, padded with blanks to 8 (they blank the name shown before)
        {N_("Caracas "), 4, 4803, {}},
        // TRANSLATORS: width 8; a port, padded with blanks to 8 (they blank the name shown before)
        {N_("Rio     "), 2, 5704, {}},
        // TRANSLATORS: width 8; a port, padded with blanks to 8 (they blank the name shown before)
        {N_("Accra   "), 3, 5601, {}},
        // TRANSLATORS: width 8; a port, padded with blanks to 8 (they blank the name shown before)
        {N_("Kapstadt"), 1, 6003, {}},
        // TRANSLATORS: width 8; a port, padded with blanks to 8 (they blank the name shown before)
        {N_("Mombasa "), 5, 6202, {}},
        // TRANSLATORS: width 8; a port, padded with blanks to 8 (they blank the name shown before)
        {N_("Bahrein "), 4, 6701, {}},
        // TRANSLATORS: width 8; a port, padded with blanks to 8 (they blank the name shown before)
        {N_("Bombay  "), 5, 6603, {}},
        // TRANSLATORS: width 8; a port, padded with blanks to 8 (they blank the name shown before)
        {N_("Kalkutta"), 5, 7103, {}},
        // TRANSLATORS: width 8; a port, padded with blanks to 8 (they blank the name shown before)
        {N_("Perth   "), 1, 7803, {}},
        // TRANSLATORS: width 8; a port, padded with blanks to 8 (they blank the name shown before)
        {N_("Hongkong"), 6, 7604, {}},
        // TRANSLATORS: width 8; a port, padded with blanks to 8 (they blank the name shown before)
        {N_("Peking  "), 6, 8203, {}},
        // TRANSLATORS: width 8; the freight contract, shown where a port would be: padded with blanks to 8
        {N_("Fracht  "), 0, 6003, {}},
    }};
    return table;
}

int portPriceLevel(int base, int worldPrice, double r) {
    // The rules give world prices no lower bound, and a price of 0 would
    // divide by zero here; a price below 1 counts as 1 (T is then 70 anyway).
    const int price = std::max(worldPrice, 1);
    const int t = std::min(18000 / price, 70);
    return base - static_cast<int>(std::floor(r * t / 3.0)) - 2 * t / 3;
}

}  // namespace sevantik
