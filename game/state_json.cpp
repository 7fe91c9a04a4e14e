/*
 * Builds a JSON snapshot of a game state that it only reads. stateToJson assembles the top-level
 * object and calls one converter per kind of record, and these pass their tables through indexed,
 * which keeps the game's positions. Strings from the state go through text, and amounts and number
 * tables through the number overloads. The helpers share no state, so the result depends on the
 * GameState argument alone.
 */
#include "game/state_json.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "platform/cp437.h"

namespace sevantik {

namespace {

using nlohmann::json;

// The JSON library expects UTF-8 and by default throws on invalid bytes when dumping, so a CP437
// string must not be stored without this conversion.
json text(const std::string& cp437Text) { return cp437::toUtf8(cp437Text); }

/// Whole numbers held in a double are written without a fraction (1000000, not 1000000.0).
json number(double value) {
    // Below 2^53 a whole double converts to a 64-bit integer exactly; the bound also keeps
    // infinity and huge values away from a cast that would be undefined. NaN fails the first test,
    // since it equals nothing.
    if (std::floor(value) == value && std::abs(value) < 0x1.0p53) {
        return static_cast<std::int64_t>(value);
    }
    return value;
}

json number(int value) { return value; }

// Whole amounts come out as integers here too: 3.0 is written as 3, while 0.52 stays a fraction,
// so a reader must accept both forms.
json number(Mio amount) { return number(amount.value()); }

/// An array in the game's indices: elements below `first` are null.
template <typename T, std::size_t N, typename Convert>
json indexed(const std::array<T, N>& values, std::size_t first, Convert convert) {
    json out = json::array();
    for (std::size_t i = 0; i < N; ++i) {
        // Skipped elements still take a position, so index i means the same here as in the game.
        // With N = 5 and first = 2 the result is two nulls and three converted values, and convert
        // is not called for the first two.
        out.push_back(i < first ? json(nullptr) : convert(values[i]));
    }
    return out;
}

template <typename T, std::size_t N>
json numbers(const std::array<T, N>& values, std::size_t first) {
    // The lambda lets the element type pick the overload; the overloaded name number could not be
    // passed on its own.
    return indexed(values, first, [](const T& v) { return number(v); });
}

template <std::size_t N>
json texts(const std::array<std::string, N>& values, std::size_t first) {
    return indexed(values, first, [](const std::string& s) { return text(s); });
}

json shipJson(const Ship& ship) {
    return {{"descriptor", text(ship.descriptor)}, {"route", numbers(ship.route, 1)}, {"ageMonths", ship.ageMonths}};
}

/// Who plays a slot: a human, the computer (at its strength), or nobody.
const char* kindOf(const GameState& state, int slot) {
    // Humans fill the slots from 1 up, so with playerCount 2 slots 1 and 2 are human and only
    // later ones are asked about a computer. Slot 0 would also count as human, so callers start at
    // 1.
    if (slot <= state.playerCount) return "human";
    return state.isComputer(slot) ? "computer" : "passive";
}

json playerJson(const GameState& state, int slot) {
    const Player& player = state.players[static_cast<std::size_t>(slot)];
    // A braced list whose entries are all pairs starting with a string becomes an object; an entry
    // of another shape would turn the whole into an array. Expenses and income start at 0 because
    // their first element is real data.
    return {{"kind", kindOf(state, slot)},
            {"strength", state.computerStrength[static_cast<std::size_t>(slot)]},
            {"ownerName", text(player.ownerName)},
            {"companyName", text(player.companyName)},
            {"cash", number(player.cash)},
            {"shipCount", player.shipCount},
            {"sharePrice", numbers(player.sharePrice, 1)},
            {"shareHistory", numbers(player.shareHistory, 1)},
            {"sharesHeld", numbers(player.sharesHeld, 1)},
            {"goodsStock", numbers(player.goodsStock, 1)},
            {"expenses", numbers(player.expenses, 0)},
            {"income", numbers(player.income, 0)},
            {"freightPremium", number(player.freightPremium)},
            {"ships", indexed(player.ships, 1, shipJson)}};
}

json shipTypeJson(const ShipType& type) {
    return {{"name", text(type.name)},     {"abbreviation", text(type.abbreviation)},
            {"minCargo", type.minCargo},   {"maxCargo", type.maxCargo},
            {"minCabins", type.minCabins}, {"maxCabins", type.maxCabins},
            {"basePrice", type.basePrice}};
}

json goodJson(const Good& good) {
    return {
        {"name", text(good.name)}, {"priceHistory", numbers(good.priceHistory, 1)}, {"worldPrice", good.worldPrice()}};
}

json portJson(const Port& port) {
    return {{"name", text(port.name)},
            {"producedGood", port.producedGood},
            {"rateCode", port.rateCode},
            {"priceLevel", numbers(port.priceLevel, 1)}};
}

}  // namespace

json stateToJson(const GameState& state) {
    // The leading null puts slot 1 at index 1 when the loop appends.
    json players = json::array({nullptr});
    for (int slot = 1; slot <= kCompanySlots; ++slot) players.push_back(playerJson(state, slot));
    // The library's default object type sorts its keys, so the order of these entries does not
    // show in the output.
    return {{"playerCount", state.playerCount},
            {"computerCount", state.computerCount},
            {"currentPlayer", state.currentPlayer},
            {"quarter", state.quarter},
            {"year", state.year},
            {"level", state.level},
            {"gameOver", state.gameOver},
            {"winner", state.winner},
            {"quarterLabels", texts(state.quarterLabels, 1)},
            {"historyLabels", texts(state.historyLabels, 1)},
            {"shipOrderedThisTurn", state.shipOrderedThisTurn},
            {"players", players},
            {"shipTypes", indexed(state.shipTypes, 0, shipTypeJson)},
            {"goods", indexed(state.goods, 0, goodJson)},
            {"ports", indexed(state.ports, 0, portJson)},
            {"forecastPending", state.forecastPending},
            {"forecastGood", state.forecastGood},
            {"forecastDirection", state.forecastDirection},
            {"routesVisitedThisTurn", state.routesVisitedThisTurn},
            {"shipMarketClosedThisTurn", state.shipMarketClosedThisTurn},
            {"defaultOwnerNames", texts(state.defaultOwnerNames, 2)},
            {"defaultCompanyNames", texts(state.defaultCompanyNames, 2)},
            {"goodsMarketEmptyRow", text(state.goodsMarketEmptyRow)}};
}

}  // namespace sevantik
