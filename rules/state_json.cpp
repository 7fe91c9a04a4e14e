// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/state_json.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "texts/cp437.h"

namespace sevantik {

namespace {

using nlohmann::json;

// Writes a whole GameState as JSON and reads it back, refusing a document that does not describe
// one exactly. stateToJson builds the document from small converters, which keep the game's own
// indices by putting null in unused leading elements. stateFromJson walks the keys through Reader,
// which carries the path to each value so that a refusal can name its place, and checks type and
// range before storing. At the end it writes the new state again and compares, so both directions
// must be changed together.
json text(const std::string& cp437Text) { return cp437::toUtf8(cp437Text); }

/// Whole numbers held in a double are written without a fraction (1000000, not 1000000.0).
json number(double value) {
    // Below 2^53 a double holds whole numbers exactly, so the cast to 64 bits changes nothing.
    // 20600000.0 becomes 20600000, while 33.5 stays a real.
    if (std::floor(value) == value && std::abs(value) < 0x1.0p53) {
        return static_cast<std::int64_t>(value);
    }
    return value;
}

json number(int value) { return value; }

json number(Mio amount) { return number(amount.value()); }

/// An array in the game's indices: elements below `first` are null.
template <typename T, std::size_t N, typename Convert>
json indexed(const std::array<T, N>& values, std::size_t first, Convert convert) {
    json out = json::array();
    // The nulls keep positions equal to the game's: with first = 1, sharePrice[3] is element 3 of
    // the document and element 0 is null.
    for (std::size_t i = 0; i < N; ++i) {
        out.push_back(i < first ? json(nullptr) : convert(values[i]));
    }
    return out;
}

template <typename T, std::size_t N>
json numbers(const std::array<T, N>& values, std::size_t first) {
    return indexed(values, first, [](const T& v) { return number(v); });
}

template <std::size_t N>
json texts(const std::array<std::string, N>& values, std::size_t first) {
    return indexed(values, first, [](const std::string& s) { return text(s); });
}

json shipJson(const Ship& ship) {
    // nlohmann::json makes an object of a braced list only if each entry is a pair led by a
    // string; one malformed entry turns the whole list into an array.
    return {{"descriptor", text(ship.descriptor)}, {"route", numbers(ship.route, 1)}, {"ageMonths", ship.ageMonths}};
}

/// Who plays a slot: a human, the computer (at its strength), or nobody.
const char* kindOf(const GameState& state, int slot) {
    // Human players fill the slots from 1 upwards, so the count alone tells them apart.
    if (slot <= state.playerCount) return "human";
    return state.isComputer(slot) ? "computer" : "passive";
}

json playerJson(const GameState& state, int slot) {
    const Player& player = state.players[static_cast<std::size_t>(slot)];
    // The kind is derived from the state and has no field in Player; reading skips it and leaves a
    // wrong one to the final comparison.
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
    // worldPrice is priceHistory[4] a second time; only the history is read back.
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
    // The null stands for slot 0, so that element 1 is slot 1, as the reading side expects.
    json players = json::array({nullptr});
    for (int slot = 1; slot <= kCompanySlots; ++slot) players.push_back(playerJson(state, slot));
    // A key added here needs its read in stateFromJson: without it the field keeps its default
    // there, and a document with another value is refused.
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

namespace {

/// Reads one JSON value with its place for the reason of a refusal.
class Reader {
public:
    // Keeps a reference to the value, not a copy, so the document must outlive the Reader.
    // Children made by at() refer into the same document and do not depend on their parent.
    Reader(const json& value, std::string place) : value_(value), place_(std::move(place)) {}

    [[noreturn]] void refuse(const std::string& why) const { throw BadState(place_ + ": " + why); }

    Reader at(const char* key) const {
        if (!value_.is_object()) refuse("not an object");
        const auto it = value_.find(key);
        // Thrown directly rather than through refuse(), since the place to name is the absent
        // child's: state.quarter, not state.
        if (it == value_.end()) throw BadState(place_ + "." + key + ": missing");
        return Reader(*it, place_ + "." + key);
    }
    // Makes no bounds check; array() verifies the size before it asks for an element.
    Reader at(std::size_t index) const { return Reader(value_[index], place_ + "[" + std::to_string(index) + "]"); }

    long long integer(long long low, long long high) const {
        if (!value_.is_number_integer()) refuse("not a whole number");
        // An unsigned value above the signed maximum would wrap: 18446744073709551615 would turn
        // into -1, which forecastPending accepts. It becomes high + 1 instead, so the range check
        // refuses it; high must therefore stay below the largest long long.
        const long long v = value_.is_number_unsigned() && value_.get<std::uint64_t>() > 0x7fffffffffffffffULL
                                ? high + 1
                                : value_.get<long long>();
        if (v < low || v > high) refuse("out of range");
        return v;
    }
    int number(int low, int high) const { return static_cast<int>(integer(low, high)); }
    double real() const {
        // Takes integers as well as reals, because number() writes whole doubles without a
        // fraction.
        if (!value_.is_number()) refuse("not a number");
        const double v = value_.get<double>();
        if (!std::isfinite(v) || std::abs(v) > 1e18) refuse("out of range");
        return v;
    }
    Mio mio() const {
        const double v = real();
        // Rounds rather than cuts, since 0.29 * 100 is 28.999999999999996 in binary and must give
        // 29 hundredths.
        return Mio::fromHundredths(static_cast<std::int64_t>(std::llround(v * 100)));
    }
    bool flag() const {
        if (!value_.is_boolean()) refuse("not true or false");
        return value_.get<bool>();
    }
    /// A text of at most `most` characters of code page 437.
    std::string text(std::size_t most = 40) const {
        if (!value_.is_string()) refuse("not a text");
        std::string t = cp437::fromUtf8(value_.get<std::string>());
        // Measured after conversion, when a character takes one byte: "ß" counts 1 here but 2 in
        // UTF-8.
        if (t.size() > most) refuse("too long");
        return t;
    }
    /// An array of exactly `size` elements, those below `first` null.
    template <typename Each>
    void array(std::size_t size, std::size_t first, Each each) const {
        // The size must match exactly, so the callbacks can index their fixed arrays with i
        // unchecked.
        if (!value_.is_array() || value_.size() != size) refuse("not an array of " + std::to_string(size));
        for (std::size_t i = 0; i < size; ++i) {
            if (i < first) {
                if (!value_[i].is_null()) at(i).refuse("not null");
            } else {
                each(i, at(i));
            }
        }
    }

private:
    const json& value_;
    std::string place_;
};

// Fits a 32-bit int, so Reader::number can narrow it without loss.
constexpr long long kMostInt = 1'000'000'000;

template <typename T, std::size_t N>
void readNumbers(const Reader& r, std::array<T, N>& out, std::size_t first) {
    r.array(N, first, [&](std::size_t i, const Reader& e) {
        if constexpr (std::is_same_v<T, Mio>) {
            out[i] = e.mio();
        } else if constexpr (std::is_same_v<T, int>) {
            out[i] = e.number(-kMostInt, kMostInt);
        } else {
            out[i] = e.real();
        }
    });
}

template <std::size_t N>
void readTexts(const Reader& r, std::array<std::string, N>& out, std::size_t first) {
    r.array(N, first, [&](std::size_t i, const Reader& e) { out[i] = e.text(); });
}

void readPlayer(const Reader& r, Player& player) {
    player.ownerName = r.at("ownerName").text();
    player.companyName = r.at("companyName").text();
    player.cash = r.at("cash").real();
    // shipCount bounds loops over player.ships, as in settleVoyages, so it may not exceed the
    // slots.
    player.shipCount = r.at("shipCount").number(0, kShipSlots);
    readNumbers(r.at("sharePrice"), player.sharePrice, 1);
    readNumbers(r.at("shareHistory"), player.shareHistory, 1);
    readNumbers(r.at("sharesHeld"), player.sharesHeld, 1);
    readNumbers(r.at("goodsStock"), player.goodsStock, 1);
    readNumbers(r.at("expenses"), player.expenses, 0);
    readNumbers(r.at("income"), player.income, 0);
    player.freightPremium = r.at("freightPremium").mio();
    // Reads all slots, not just the first shipCount, as the writer emits them all.
    r.at("ships").array(kShipSlots + 1, 1, [&](std::size_t i, const Reader& e) {
        Ship& ship = player.ships[i];
        ship.descriptor = e.at("descriptor").text(7);
        const int type = Ship::parseDescriptor(ship.descriptor).type;
        // The type serves as an index into the ship type table, where row 0 is the placeholder.
        if (type < 0 || type > kShipTypeCount) e.at("descriptor").refuse("no ship type");
        e.at("route").array(kLegs + 1, 1,
                            [&](std::size_t k, const Reader& port) { ship.route[k] = port.number(0, kFreightPort); });
        // Negative ages are valid: they mark a ship under construction.
        ship.ageMonths = e.at("ageMonths").number(-100000, 100000);
    });
}

}  // namespace

GameState stateFromJson(const json& in) {
    const Reader r(in, "state");
    // Filled locally and returned only at the end, so a refusal leaves the caller no half-read
    // state.
    GameState state;
    state.playerCount = r.at("playerCount").number(0, kLastShippingCompany);
    // playerCount must be read first, as it limits this one: humans and computers together may not
    // exceed the shipping company slots.
    state.computerCount = r.at("computerCount").number(0, kLastShippingCompany - state.playerCount);
    state.currentPlayer = r.at("currentPlayer").number(0, kCompanySlots);
    state.quarter = r.at("quarter").number(0, 4);
    state.year = r.at("year").number(0, 1'000'000);
    state.level = r.at("level").number(0, 3);
    state.gameOver = r.at("gameOver").number(-kMostInt, kMostInt);
    state.winner = r.at("winner").number(0, kCompanySlots);
    readTexts(r.at("quarterLabels"), state.quarterLabels, 1);
    readTexts(r.at("historyLabels"), state.historyLabels, 1);
    state.shipOrderedThisTurn = r.at("shipOrderedThisTurn").flag();
    r.at("players").array(kCompanySlots + 1, 1, [&](std::size_t slot, const Reader& e) {
        // The strength sits in the player's JSON record but in an array of its own in GameState.
        state.computerStrength[slot] = e.at("strength").number(0, kComputerStrengths);
        readPlayer(e, state.players[slot]);
    });
    r.at("shipTypes").array(kShipTypeCount + 1, 0, [&](std::size_t i, const Reader& e) {
        ShipType& type = state.shipTypes[i];
        type.name = e.at("name").text();
        type.abbreviation = e.at("abbreviation").text();
        type.minCargo = e.at("minCargo").number(0, kMostInt);
        type.maxCargo = e.at("maxCargo").number(0, kMostInt);
        type.minCabins = e.at("minCabins").number(0, kMostInt);
        type.maxCabins = e.at("maxCabins").number(0, kMostInt);
        type.basePrice = e.at("basePrice").number(0, kMostInt);
    });
    r.at("goods").array(kGoodCount + 1, 0, [&](std::size_t i, const Reader& e) {
        Good& good = state.goods[i];
        good.name = e.at("name").text();
        readNumbers(e.at("priceHistory"), good.priceHistory, 1);
    });
    r.at("ports").array(kFreightPort + 1, 0, [&](std::size_t i, const Reader& e) {
        Port& port = state.ports[i];
        port.name = e.at("name").text();
        port.producedGood = e.at("producedGood").number(0, kGoodCount);
        port.rateCode = e.at("rateCode").number(0, kMostInt);
        readNumbers(e.at("priceLevel"), port.priceLevel, 1);
    });
    // -1 means no forecast is waiting; runForecast sets 0 once one is announced.
    state.forecastPending = r.at("forecastPending").number(-1, kMostInt);
    state.forecastGood = r.at("forecastGood").number(0, kGoodCount);
    state.forecastDirection = r.at("forecastDirection").number(0, 2);
    state.routesVisitedThisTurn = r.at("routesVisitedThisTurn").flag();
    state.shipMarketClosedThisTurn = r.at("shipMarketClosedThisTurn").flag();
    readTexts(r.at("defaultOwnerNames"), state.defaultOwnerNames, 2);
    readTexts(r.at("defaultCompanyNames"), state.defaultCompanyNames, 2);
    state.goodsMarketEmptyRow = r.at("goodsMarketEmptyRow").text();
    // Whatever was left unread or read otherwise than written (a kind that
    // does not match the counts, a world price beside its history, a word
    // too many) shows here.
    if (stateToJson(state) != in) throw BadState("state: does not read back as it was written");
    return state;
}

}  // namespace sevantik
