#include "game/rule_tables.h"

#include <algorithm>
#include <cmath>

namespace sevantik {

// The umlauts and the sharp s are written as their code page 437 bytes.

const std::array<ShipType, kShipTypeCount + 1>& shipTypeTable() {
    static const std::array<ShipType, kShipTypeCount + 1> table{{
        {"", "--", 0, 0, 0, 0, 0},
        {"Frachtdampfer", "Fd", 1000, 3000, 0, 0, 9},
        {"Frachtschiff", "Fs", 4000, 6000, 0, 0, 10},
        {"Gro\341es Frachtschiff", "GF", 7000, 9000, 0, 0, 14},
        {"Kombi-Schiff", "Ks", 6000, 8000, 200, 400, 27},
        {"Tankschiff", "Ta", 4000, 9000, 0, 0, 32},
        {"Passagierschiff", "Pa", 0, 0, 300, 800, 51},
    }};
    return table;
}

const std::array<Good, kGoodCount + 1>& goodsTable() {
    static const std::array<Good, kGoodCount + 1> table{{
        {"------", {}},
        {"Weizen", {}},
        {"Kaffee", {}},
        {"Kakao", {}},
        {"Erd\x94l", {}},
        {"Tee", {}},
        {"Reis", {}},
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
        {"Hamburg ", 0, 1, {}},
        {"New York", 1, 3206, {}},
        {"Houston ", 4, 4504, {}},
        {"Honduras", 2, 5301, {}},
        {"Caracas ", 4, 4803, {}},
        {"Rio     ", 2, 5704, {}},
        {"Accra   ", 3, 5601, {}},
        {"Kapstadt", 1, 6003, {}},
        {"Mombasa ", 5, 6202, {}},
        {"Bahrein ", 4, 6701, {}},
        {"Bombay  ", 5, 6603, {}},
        {"Kalkutta", 5, 7103, {}},
        {"Perth   ", 1, 7803, {}},
        {"Hongkong", 6, 7604, {}},
        {"Peking  ", 6, 8203, {}},
        {"Fracht  ", 0, 6003, {}},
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
