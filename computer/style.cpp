// SPDX-License-Identifier: GPL-3.0-or-later
#include "computer/style.h"

#include <algorithm>
#include <array>

namespace sevantik {

Character characterOf(std::uint64_t gameSeed, int slot) {
    // One mix of the seed, then the slots in turn: no two computers of a game alike.
    std::uint64_t x = gameSeed + 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    x ^= x >> 31;
    return static_cast<Character>((x + static_cast<std::uint64_t>(slot)) % kCharacters + 1);
}

namespace {

Style beginner() {
    Style s;
    s.roughRoutes = true;
    s.orders = Style::Orders::Kombi;
    s.fleet = 2;
    s.upFront = 1.0;
    s.carriesDebt = true;
    s.bidFactor = 0.6;
    return s;
}

Style middle() {
    Style s;
    s.weighsFreight = true;
    s.holdsForecastRise = true;
    s.orders = Style::Orders::Kombi;
    s.fleet = 5;
    s.shareQuota = 0.5;
    s.weakReturn = 0;
    s.bidFactor = 0.8;
    return s;
}

Style best() {
    Style s;
    s.weighsFreight = true;
    s.forecasts = true;
    s.holdsForecastRise = true;
    s.orders = Style::Orders::BestReturn;
    s.fleet = 5;
    s.shareQuota = 1.0;
    s.choosesShares = true;
    s.ownShareWeight = 3;
    s.carriesDebt = true;
    s.weakReturn = 0.05;
    s.bidFactor = 1.0;
    s.bidProfitQuarters = 2;
    return s;
}

Style master() {
    Style s = best();
    s.looksAhead = true;
    s.choosesShares = false;
    // One new ship beside the first: a second one comes too late to pay back
    // the tenth of its price a delivery costs before the game is decided.
    s.fleet = 2;
    return s;
}

/// What a character changes of its strength's play.
Style flavoured(Style s, Character character) {
    switch (character) {
    case Character::Speculator:
        // Another company's shares when their course promises more than its own.
        s.choosesShares = s.shareQuota > 0;
        s.ownShareWeight = 2;
        s.fleet = std::min(s.fleet, 3);
        break;
    case Character::Magnate:
        // One ship more than its strength would order, paid more in cash.
        s.fleet = std::min(5, s.fleet + 1);
        s.upFront *= 1.5;
        break;
    case Character::Trader:
        s.weakReturn = std::max(s.weakReturn, 0.15);
        s.bidFactor = std::max(s.bidFactor, 0.9) + 0.1;
        s.bidProfitQuarters += 2;
        // A ship more to order, so that there is one to sell when it comes.
        s.fleet = std::min(5, s.fleet + 1);
        s.upFront *= 1.5;
        break;
    case Character::Cautious:
        // Half a million it never puts into shares.
        s.reserveMio = 0.5;
        break;
    }
    return s;
}

}  // namespace

const Style& styleOf(int strength, Character character) {
    static const auto table = [] {
        std::array<std::array<Style, kCharacters>, 4> styles{};
        for (int c = 1; c <= kCharacters; ++c) {
            const auto ch = static_cast<Character>(c);
            styles[0][static_cast<std::size_t>(c - 1)] = flavoured(beginner(), ch);
            styles[1][static_cast<std::size_t>(c - 1)] = flavoured(middle(), ch);
            styles[2][static_cast<std::size_t>(c - 1)] = flavoured(best(), ch);
            styles[3][static_cast<std::size_t>(c - 1)] = flavoured(master(), ch);
        }
        return styles;
    }();
    const int s = std::clamp(strength, 1, 4);
    const int c = std::clamp(static_cast<int>(character), 1, kCharacters);
    return table[static_cast<std::size_t>(s - 1)][static_cast<std::size_t>(c - 1)];
}

}  // namespace sevantik
