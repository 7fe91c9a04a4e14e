// SPDX-License-Identifier: GPL-3.0-or-later
// What the random player does on each screen: the start-up's questions, the
// main screen's icons, the freight offer, the routes, the shipyard and the
// markets, by the hands of random_player.cpp.
#include "tests/soak/random_player.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "game/start_up.h"

namespace sevantik::soak {

namespace {

constexpr const char* kModeQuestion = "Welche Aufl\x94sung| EGA * CGA *2";
constexpr const char* kPositionQuestion = "Mouseposition okay?| Ja *Nein*1";
constexpr const char* kFactorQuestion = "Mouse-Faktor:| 1 * 2 *1";
constexpr const char* kStrengthQuestion = "Spielst\x84rke?| 1 * 2 * 3 * 4 *2";

/// Where the main screen's icons are hit, 1..8: x and y strictly between the bounds.
struct Zone {
    int left, right, top, bottom;
};
constexpr std::array<Zone, 9> kIconZone{{{0, 0, 0, 0},
                                         {19, 72, 24, 86},
                                         {92, 145, 24, 86},
                                         {166, 219, 24, 86},
                                         {241, 294, 24, 86},
                                         {19, 86, 111, 172},
                                         {92, 145, 111, 172},
                                         {166, 219, 111, 172},
                                         {241, 294, 111, 172}}};
/// The shipyard's type pictures, where a pick chooses a type.
constexpr std::array<Zone, 6> kTypeZone{{{-1, 82, 18, 30},
                                         {235, 320, 18, 30},
                                         {-1, 82, 79, 91},
                                         {235, 320, 79, 91},
                                         {-1, 82, 138, 151},
                                         {235, 320, 138, 151}}};

bool shows(const std::vector<std::string>& rows, std::string_view text) {
    return std::any_of(rows.begin(), rows.end(),
                       [&](const std::string& row) { return row.find(text) != std::string::npos; });
}

bool rowShows(const std::vector<std::string>& rows, int row, std::string_view text) {
    return row >= 1 && row <= static_cast<int>(rows.size()) &&
           rows[static_cast<std::size_t>(row - 1)].find(text) != std::string::npos;
}

}  // namespace

void RandomPlayer::enterPlayers() {
    // Now and then an incomplete row behind the players, and even a full one after it:
    // neither adds a shipowner.
    const bool gap = config_.players < 4 && chance(0.15);
    for (int row = 1; row <= 4; ++row) {
        const bool player = row <= config_.players;
        const bool behindGap = gap && row > config_.players + 1 && chance(0.5);
        field(8, player || (gap && row == config_.players + 1) || behindGap);
        field(12, player || behindGap);
    }
    for (int i = below(3); i > 0; --i) key(chance(0.5) ? "0" : std::to_string(between(4, 9)));
    key(std::to_string(config_.level));
    // Space asks for the entry again.
    key(chance(0.04) ? "Space" : "x");
}

void RandomPlayer::startUp(const std::vector<std::string>& rows) {
    if (chance(0.05)) blind(1);
    if (shows(rows, "Welche Aufl")) {
        chooseOption(kModeQuestion, config_.ega ? 0 : 1);
    } else if (shows(rows, "Mouseposition okay?")) {
        chooseOption(kPositionQuestion, chance(0.85) ? 0 : 1);
    } else if (shows(rows, "Mouse-Faktor:")) {
        chooseOption(kFactorQuestion, chance(0.9) ? 0 : 1);
    } else if (shows(rows, "Name        Firma")) {
        enterPlayers();
    } else if (shows(rows, "Computer-Reeder?")) {
        const int humans = game_.state.playerCount;
        chooseOption(StartUp::computerQuestion(humans), std::clamp(config_.computers, 0, kLastShippingCompany - humans));
    } else if (shows(rows, "Spielst\x84rke?")) {
        chooseOption(kStrengthQuestion, config_.strength - 1);
    } else {
        wait(500);  // the title
    }
}

void RandomPlayer::mainScreen() {
    if (!config_.mouse && chance(0.1)) {
        // Enter picks the point where the keyboard pointer stands, often the last icon again.
        for (int i = between(1, 4); i > 0; --i) key("Enter");
        return;
    }
    // Ending the turn most often, so that the quarters pass. Then what a
    // shipowner does to stay afloat, or the cash would only ever fall, and
    // without cash there are no freight offers, no orders and no auctions:
    // sell the goods in stock and the own shares, take freight contracts.
    const GameState& s = game_.state;
    const Player& p = game_.current();
    const bool stock = std::any_of(p.goodsStock.begin(), p.goodsStock.end(), [](double t) { return t > 0; });
    const bool ownShares = p.sharesHeld[static_cast<std::size_t>(s.currentPlayer)] > 0;
    int icon = between(1, 7);
    if (config_.diligent && chance(0.8)) {
        icon = diligentIcon();
    } else if (chance(0.3)) {
        icon = 8;
    } else if (stock && chance(0.4)) {
        icon = 5;
    } else if (!s.routesVisitedThisTurn && chance(0.3)) {
        icon = 1;
    } else if (p.cash < 0 && ownShares && chance(0.3)) {
        icon = 2;
    }
    const Zone& z = kIconZone[static_cast<std::size_t>(icon)];
    if (config_.mouse) {
        click(between(z.left + 1, z.right - 1), between(z.top + 1, z.bottom - 1), chance(0.9) ? 1 : 2);
    } else {
        keyPointerTo(between(z.left / 10 + 1, (z.right - 1) / 10) * 10, between(z.top / 10 + 1, (z.bottom - 1) / 10) * 10);
    }
}

int RandomPlayer::diligentIcon() {
    // The round: routes (and a freight offer), sales, an order when the money
    // allows, now and then an auction, then the end of the turn.
    const GameState& s = game_.state;
    const Player& p = game_.current();
    int inService = 0;
    for (int n = 1; n <= std::min(p.shipCount, kShipSlots); ++n) inService += p.ships[static_cast<std::size_t>(n)].ageMonths >= 0;
    const bool stock = std::any_of(p.goodsStock.begin(), p.goodsStock.end(), [](double t) { return t > 0; });
    const double cheapestShip = 10.5e6;
    if (!s.routesVisitedThisTurn) return 1;
    if (stock) return 5;
    if (!s.shipOrderedThisTurn && p.shipCount < 5 && p.cash > cheapestShip / 5 &&
        Player::assetValue(s, s.currentPlayer) >= cheapestShip && chance(0.7))
        return 3;
    if (inService >= 2 && !s.shipMarketClosedThisTurn && chance(0.3)) return 7;
    return 8;
}

void RandomPlayer::freightOffer() {
    switch (below(5)) {
    case 0:
        confirm();
        break;
    case 1:
        key("Backspace");
        confirm();
        break;
    case 2:
        if (config_.mouse) {
            click(below(kScreenWidth), below(kScreenHeight), 2);
            click(below(kScreenWidth), below(kScreenHeight), 1);
        } else {
            key("Backspace");
            key("Backspace");
            key("Enter");
        }
        break;
    case 3:
        if (config_.mouse) hold(2, between(300, 1500));
        confirm();
        break;
    default:
        blind(2);
        break;
    }
}

void RandomPlayer::routeScreen() {
    // Without a mouse the screen reads its keys in pairs; one stray key
    // shifts every pair after it. Still here after leaving: shift back.
    if (!config_.mouse && leftRoutes_) key("x");
    leftRoutes_ = false;
    // A diligent shipowner sends its ships out more often than it leaves.
    const int pick = config_.diligent && chance(0.5) ? 3 + below(3) : below(10);
    if (pick < 3) {
        leftRoutes_ = true;
        // Back up to the heading row and click it.
        if (config_.mouse) {
            menuSteps(-7, true);
        } else {
            for (int i = 0; i < 6; ++i) {
                key("8");
                key("x");
            }
            key("8");
            key("Enter");
        }
    } else if (pick < 6) {
        // Down to the next ship, then each of its legs a port or two further: cargo to sell.
        if (config_.mouse) {
            menuSteps(1, false);
        } else {
            key("2");
            key("x");
        }
        for (int leg = 1; leg <= kLegs; ++leg) {
            for (int i = between(1, 3); i > 0; --i) {
                if (config_.mouse) {
                    const MouseReading at = machine_.pointerPosition();
                    click(at.x, at.y);
                } else {
                    key("x");
                    key("Enter");
                }
            }
            if (config_.mouse) {
                const MouseReading at = machine_.pointerPosition();
                move(at.x < 200 ? at.x + 35 : at.x - 140, at.y);
            } else {
                key("x");
                key("6");
            }
        }
    } else if (pick < 8) {
        // Move the marker about and click a leg or two.
        for (int i = between(1, 3); i > 0; --i) {
            if (config_.mouse) {
                const MouseReading at = machine_.pointerPosition();
                move(at.x + between(-40, 40), at.y + between(-12, 12));
            } else {
                static constexpr std::array<const char*, 5> rowKeys{"2", "8", "x", "Down", "Up"};
                static constexpr std::array<const char*, 5> columnKeys{"4", "6", "Left", "Right", "x"};
                key(rowKeys[static_cast<std::size_t>(below(5))]);
                key(columnKeys[static_cast<std::size_t>(below(5))]);
            }
        }
        for (int i = between(1, 3); i > 0; --i) {
            if (config_.mouse) {
                const MouseReading at = machine_.pointerPosition();
                click(at.x, at.y);
            } else {
                key("x");
                key("Enter");
            }
        }
    } else if (pick < 9 && config_.mouse) {
        hold(1, between(300, 2000));  // the leg moves on while the button is down
    } else {
        blind(2);
    }
}

void RandomPlayer::shipyard(const std::vector<std::string>& rows) {
    if (shows(rows, "Preis(Mio):")) {
        const int pick = config_.diligent && chance(0.5) ? 0 : below(10);
        if (pick < 3) {
            menuSteps(-between(0, 1), true);  // "Schiff kaufen" stands above the way back
        } else if (pick < 6) {
            menuSteps(between(-5, 5), true);
        } else if (pick < 8) {
            menuSteps(between(-5, 5), false);
            if (config_.mouse) {
                hold(1, between(300, 2500));
            } else {
                for (int i = between(1, 5); i > 0; --i) key("Enter");
            }
        } else {
            blind(2);
        }
    } else if (rowShows(rows, 1, "Ihr Kontostand")) {
        confirm();
    } else if (chance(0.85)) {
        // Zones 5 and 1 hold the two cheapest types.
        const int zone = config_.diligent && chance(0.6) ? (chance(0.5) ? 5 : 1) : below(6);
        const Zone& z = kTypeZone[static_cast<std::size_t>(zone)];
        if (config_.mouse) {
            click(between(std::max(z.left + 1, 0), std::min(z.right - 1, kScreenWidth - 1)), between(z.top + 1, z.bottom - 1));
        } else {
            // The keyboard pointer's points inside the zone.
            keyPointerTo(z.left < 0 ? between(0, 8) * 10 : between(24, 31) * 10,
                         between(z.top / 10 + 1, (z.bottom - 1) / 10) * 10);
        }
    } else {
        pointAt(below(kScreenWidth), between(0, 16));  // above the pictures: back to the main screen
    }
}

void RandomPlayer::shipMarket(const std::vector<std::string>& rows) {
    if (shows(rows, "Sch\x84tzwert")) {
        menuSteps(chance(0.3) ? 0 : -between(1, 8), true);
    } else if (shows(rows, "zum ersten") || shows(rows, "zum zweiten") || shows(rows, " bietet")) {
        // Bids in the boxes, or a pause to let the countdown run.
        if (chance(0.3)) {
            wait(between(500, 4000));
            return;
        }
        for (int i = between(1, 3); i > 0; --i) {
            const int box = between(1, 3);
            if (config_.mouse) {
                click(80 * box - 40 + between(-30, 30), between(6, 52));
            } else {
                key(std::to_string(box));
            }
            wait(between(40, 1200));
        }
    } else {
        confirm();
    }
}

void RandomPlayer::shareMarket(const std::vector<std::string>& rows) {
    if (rowShows(rows, 15, "Anzahl")) {
        if (rowShows(rows, 15, "verkaufen") && chance(0.4)) {
            for (char c : std::string("100000")) keyText(std::string(1, c));  // every share held, or a refusal
        } else {
            number();
        }
    } else if (rowShows(rows, 15, " kaufen  ") || rowShows(rows, 15, "verkaufen")) {
        for (int i = chance(0.5) ? 1 : below(3); i > 0; --i) {
            if (config_.mouse && chance(0.5)) {
                click(below(kScreenWidth), below(kScreenHeight), 2);
            } else {
                key("Backspace");
            }
        }
        if (config_.mouse && chance(0.5)) {
            click(below(kScreenWidth), below(kScreenHeight), 1);
        } else {
            key("Enter");
        }
    } else {
        // The marker starts on company 1; the sixth line leads back. The own
        // company most often: its shares are what a shipowner has to sell.
        const int p = game_.state.currentPlayer;
        const int line = chance(0.3) ? 6 : chance(0.5) ? p : between(1, 5);
        menuSteps(line - 1, true);
    }
}

void RandomPlayer::goodsMarket(const std::vector<std::string>& rows) {
    if (rowShows(rows, 15, "Menge in Tonnen")) {
        if (chance(0.6)) {
            for (int i = 0; i < 6; ++i) key("9");  // everything in stock
        } else {
            number();
        }
    } else if (chance(0.3)) {
        // The marker starts on the way back.
        if (config_.mouse) {
            const MouseReading at = machine_.pointerPosition();
            click(at.x, at.y);
        } else {
            key("Enter");
        }
    } else {
        // Mostly a good in stock; the marker stands below good 6.
        std::vector<int> inStock;
        for (int g = 1; g <= kGoodCount; ++g) {
            if (game_.current().goodsStock[static_cast<std::size_t>(g)] > 0) inStock.push_back(g);
        }
        const int good = !inStock.empty() && chance(0.7) ? inStock[static_cast<std::size_t>(below(static_cast<int>(inStock.size())))]
                                                          : between(1, kGoodCount);
        menuSteps(good - 7, true);
    }
}

void RandomPlayer::award(const std::vector<std::string>& rows) {
    if (shows(rows, "Dem Reeder")) {
        if (chance(0.5)) {
            key("Escape");
        } else {
            blind(2);
        }
    } else {
        confirm();
    }
}

int RandomPlayer::act(const std::vector<std::string>& rows, const ScreenId* screen) {
    added_ = 0;
    if (screen == nullptr) {
        startUp(rows);
        return added_;
    }
    if (chance(0.15)) blind(between(1, 3));
    switch (*screen) {
    case ScreenId::MainScreen:
        mainScreen();
        break;
    case ScreenId::FreightOffer:
        freightOffer();
        break;
    case ScreenId::RouteScreen:
        routeScreen();
        break;
    case ScreenId::Shipyard:
        shipyard(rows);
        break;
    case ScreenId::ShipMarket:
    case ScreenId::ShipAuction:  // a computer shipowner's ship: the humans bid for it
        shipMarket(rows);
        break;
    case ScreenId::ShareMarket:
        shareMarket(rows);
        break;
    case ScreenId::GoodsMarket:
        goodsMarket(rows);
        break;
    case ScreenId::Award:
        award(rows);
        break;
    default:
        // Notices, statements, the boards: a confirmation mostly.
        if (chance(0.8)) {
            confirm();
        } else {
            blind(between(1, 3));
        }
        break;
    }
    return added_;
}

}  // namespace sevantik::soak
