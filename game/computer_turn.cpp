// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/computer_turn.h"

#include <algorithm>
#include <map>
#include <vector>

#include "rules/auction.h"
#include "rules/companies.h"
#include "rules/orders.h"
#include "rules/turns.h"
#include "screen/number_text.h"
#include "texts/catalog.h"

namespace sevantik {

namespace {

constexpr int kConfirmPause = 100;
// The text stands inside the frame: columns 3 to 37, the heading in rows 3
// and 4, what the turn did in rows 6 to 21, how to go on in row 22.
constexpr int kColumn = 3;
constexpr int kFirstRow = 6;
constexpr int kLastRow = 21;
constexpr int kGoOnRow = 22;
constexpr int kRows = kLastRow - kFirstRow + 1;
constexpr std::size_t kWidth = 35;
/// The route table shows at most as many ships as the route screen does.
constexpr int kRouteShips = 5;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

/// A number as the game writes it, without the blank a positive one starts with.
std::string plain(double x) {
    const std::string text = numberText(static_cast<float>(x));
    return text.empty() || text[0] != ' ' ? text : text.substr(1);
}

std::string mio(double dm) {
    // TRANSLATORS: width 4; the unit after an amount in millions (of DM)
    return shownNumber(plain(formatMio2(dm))) + tr(" Mio");
}

/// A change as the summary shows it: a rise with its sign.
std::string change(double x, const std::string& text) { return x > 0 ? "+" + text : text; }

/// The character a computer shipowner plays, in a word or two.
std::string characterName(int character) {
    switch (character) {
    // TRANSLATORS: width 27; a computer shipowner's character: keeps its money in the shares that promise most
    case 1: return tr("Aktienspekulant");
    // TRANSLATORS: width 27; a computer shipowner's character: builds the largest fleet it can
    case 2: return tr("Flottenbauer");
    // TRANSLATORS: width 27; a computer shipowner's character: buys and sells ships at auction
    case 3: return tr("Schiffshändler");
    // TRANSLATORS: width 27; a computer shipowner's character: keeps a reserve
    case 4: return tr("Vorsichtiger Rechner");
    }
    return {};
}

/// A ship type's name in the current language.
std::string typeName(const GameState& state, int type) {
    return translate(state.shipTypes[at(std::clamp(type, 0, kShipTypeCount))].name);
}

/// "8 Monate", as the lines that name a number of months take it.
std::string monthsText(int months) {
    // TRANSLATORS: width 9; counting %s as 2: a number of months (up to 2
    // digits), in the lines below that take one
    return trn("%s Monat", "%s Monate", static_cast<unsigned long>(std::max(months, 0)), {plain(months)});
}

int typeOf(const Ship& ship) { return std::clamp(Ship::parseDescriptor(ship.descriptor).type, 0, kShipTypeCount); }

/// What the turn did, summed up kind by kind.
struct Summary {
    int delivered = 0;
    int deliveredType = 0;
    double deliveredDm = 0;
    std::vector<TurnEvent> orders;
    std::map<int, std::array<int, kLegs + 1>> legs;  ///< ship slot: its ports
    const TurnEvent* freight = nullptr;              ///< the contract taken or declined
    struct Sum {
        double amount = 0;  ///< tonnes or shares
        double dm = 0;
    };
    std::map<int, Sum> goods;   ///< good: tonnes sold
    std::map<int, Sum> bought;  ///< company: shares bought
    std::map<int, Sum> sold;

    explicit Summary(const TurnLog& log) {
        for (const TurnEvent& e : log.events) {
            switch (e.kind) {
            case TurnEvent::Kind::Delivered:
                ++delivered;
                deliveredType = e.type;
                deliveredDm += e.dm;
                break;
            case TurnEvent::Kind::Ordered:
                orders.push_back(e);
                break;
            case TurnEvent::Kind::Legs:
                legs[e.slot] = e.ports;
                break;
            case TurnEvent::Kind::FreightTaken:
            case TurnEvent::Kind::FreightDeclined:
                freight = &e;
                break;
            case TurnEvent::Kind::GoodsSold:
                add(goods[e.good], e.tonnes, e.dm);
                break;
            case TurnEvent::Kind::SharesBought:
                add(bought[e.company], e.count, e.dm);
                break;
            case TurnEvent::Kind::SharesSold:
                add(sold[e.company], e.count, e.dm);
                break;
            case TurnEvent::Kind::ShipOffered:
                break;
            }
        }
    }
    static void add(Sum& sum, double amount, double dm) {
        sum.amount += amount;
        sum.dm += dm;
    }
};

using Lines = std::vector<std::string>;

/// The share price and the cash, and how each moved: the price since the
/// computer's last turn, the cash over this one.
Lines standingLines(const GameState& state, const ComputerTurnRecord& record, int slot) {
    const Player& company = state.players[at(slot)];
    const double price = company.sharePrice[3];
    const double moved = company.sharePrice[2] > 0 ? price - company.sharePrice[2] : 0;
    const double cashMoved = company.cash - record.cashBefore;
    Lines lines;
    // TRANSLATORS: width 25; counting each %s as 2: the share price (up to 3
    // digits) and its change since the last turn ("+12", "-3", up to 4 characters)
    lines.push_back(trf("Aktienkurs: %s (%s)", {plain(price), change(moved, plain(moved))}));
    // TRANSLATORS: width 15; counting each %s as 2: the cash in Mio (up to 12
    // characters) and its change over the turn ("+1.25 Mio", up to 12) fill the rest of the line's 35
    lines.push_back(trf("Kasse: %s (%s)", {mio(company.cash), change(cashMoved, mio(cashMoved))}));
    return lines;
}

/// What a trade of one kind came to, all its goods or companies together.
Summary::Sum total(const std::map<int, Summary::Sum>& sums) {
    Summary::Sum all;
    for (const auto& [key, sum] : sums) Summary::add(all, sum.amount, sum.dm);
    return all;
}

/// How many kinds (goods, companies) a trade had, as the heading counts them.
std::string kinds(const std::map<int, Summary::Sum>& sums) { return plain(static_cast<double>(sums.size())); }

/// The ships delivered and ordered: what comes before the routes, as on a human's turn.
Lines fleetLines(const GameState& state, const Summary& s) {
    Lines lines;
    if (s.delivered > 0) {
        // TRANSLATORS: width 18; counting %s as 2: the ship type's name (up to 19 characters)
        lines.push_back(s.delivered == 1 ? trf("Vom Stapel: %s", {typeName(state, s.deliveredType)})
                                         // TRANSLATORS: width 35; counting %s as 2: how many ships (1 digit,
                                         // 2 or more)
                                         : trn("Vom Stapel: %s Schiff", "Vom Stapel: %s Schiffe",
                                               static_cast<unsigned long>(s.delivered), {plain(s.delivered)}));
        // TRANSLATORS: width 28; counting %s as 2: what the ships delivered
        // still cost, in Mio ("12.34 Mio", up to 9 characters)
        lines.push_back(trf("  Restkosten %s", {mio(s.deliveredDm)}));
    }
    for (const TurnEvent& order : s.orders) {
        // TRANSLATORS: width 18; counting %s as 2: the ship type's name (up to 19 characters)
        lines.push_back(trf("Bestellt: %s", {typeName(state, order.type)}));
        // TRANSLATORS: width 20; counting each %s as 2: the price in Mio (up
        // to 10 characters) and "8 Monate" (up to 9) fill the rest of the line's 35
        lines.push_back(trf("  %s, %s Bauzeit", {mio(order.dm), monthsText(order.months)}));
    }
    return lines;
}

/// The freight, the trades and the auction: what comes after the routes.
Lines tradeLines(const GameState& state, const ComputerTurnRecord& record, const Summary& s) {
    Lines lines;
    if (s.freight != nullptr && s.freight->kind == TurnEvent::Kind::FreightTaken) {
        // TRANSLATORS: width 20; counting each %s as 2: "3 Monate" (up to 9
        // characters) and the premium in Mio (up to 10) fill the rest of the line's 35
        lines.push_back(trf("Frachtvertrag: %s, %s", {monthsText(s.freight->months), mio(s.freight->dm)}));
    } else if (s.freight != nullptr) {
        // TRANSLATORS: width 35
        lines.push_back(tr("Frachtangebot abgelehnt"));
    }
    const auto company = [&](const std::map<int, Summary::Sum>& sums) {
        return companyNameOf(state, std::clamp(sums.begin()->first, 0, kCompanySlots));
    };
    if (!s.goods.empty()) {
        const std::string good = translate(state.goods[at(std::clamp(s.goods.begin()->first, 0, kGoodCount))].name);
        // TRANSLATORS: width 28; counting %s as 2: the good's name (up to 9 characters)
        lines.push_back(s.goods.size() == 1 ? trf("Waren verkauft: %s", {good})
                                            // TRANSLATORS: width 35; counting %s as 2: how many goods (1 digit,
                                            // 2 or more)
                                            : trn("Waren verkauft: %s Sorte", "Waren verkauft: %s Sorten",
                                                  s.goods.size(), {kinds(s.goods)}));
        const Summary::Sum sold = total(s.goods);
        // TRANSLATORS: width 19; counting each %s as 2: the tonnes (up to 8
        // characters) and the money in Mio (up to 12) fill the rest of the line's 35
        lines.push_back(trf("  %s t für %s", {plain(sold.amount), mio(sold.dm)}));
    }
    // The shares bought and sold: the company or how many, then how many shares for how much.
    const auto shares = [&](const std::map<int, Summary::Sum>& sums, const std::string& heading) {
        lines.push_back(heading);
        const Summary::Sum all = total(sums);
        // TRANSLATORS: width 19; counting each %s as 2: how many shares
        // (up to 8 characters) for the money in Mio (up to 12)
        lines.push_back(trn("  %s Stück für %s", "  %s Stück für %s",
                            static_cast<unsigned long>(std::max(all.amount, 0.0)), {plain(all.amount), mio(all.dm)}));
    };
    if (!s.bought.empty()) {
        // TRANSLATORS: width 25; counting %s as 2: the company's name (up to 12 characters)
        shares(s.bought, s.bought.size() == 1 ? trf("Aktien gekauft: %s", {company(s.bought)})
                                              // TRANSLATORS: width 35; counting %s as 2: how many companies (1
                                              // digit, 2 or more)
                                              : trn("Aktien gekauft: %s Firma", "Aktien gekauft: %s Firmen",
                                                    s.bought.size(), {kinds(s.bought)}));
    }
    if (!s.sold.empty()) {
        // TRANSLATORS: width 25; counting %s as 2: the company's name (up to 12 characters)
        shares(s.sold, s.sold.size() == 1 ? trf("Aktien verkauft: %s", {company(s.sold)})
                                          // TRANSLATORS: width 35; counting %s as 2: how many companies (1
                                          // digit, 2 or more)
                                          : trn("Aktien verkauft: %s Firma", "Aktien verkauft: %s Firmen",
                                                s.sold.size(), {kinds(s.sold)}));
    }
    if (record.auctioned) {
        const int slot = std::clamp(record.log.offeredSlot, 0, kShipSlots);
        // TRANSLATORS: width 18; counting %s as 2: the ship type's name (up to 19 characters)
        lines.push_back(trf("Angeboten: %s", {typeName(state, typeOf(record.fleet[at(slot)]))}));
        // TRANSLATORS: width 35; under the ship offered: nobody bought it
        lines.push_back(record.buyer == 0 ? tr("  Angebot zurückgezogen")
                                          // TRANSLATORS: width 24; counting each %s as 2: under the ship offered,
                                          // the buyer's name (up to 9 characters) and the price in Mio (up to 6)
                                          : trf("  verkauft an %s: %s Mio",
                                                {ownerNameOf(state, record.buyer), plain(record.bidMio)}));
    }
    return lines;
}

/// The ports of the ships whose legs the turn set, as many as `room` lines hold.
Lines routeLines(const GameState& state, const ComputerTurnRecord& record, const Summary& s, int room) {
    Lines lines;
    const int ships = static_cast<int>(s.legs.size());
    if (ships == 0 || room < 2) return lines;
    int shown = std::min(ships, kRouteShips);
    // The ships left out are counted in a line of their own.
    if (shown < ships || shown + 1 > room) shown = std::min(shown, room - 2);
    // TRANSLATORS: width 35; the heads of the route table's columns: the
    // ship's number and type, then the ports of its three legs from columns 8, 17 and 26 on
    lines.push_back(tr("Route  1.Monat  2.Monat  3.Monat"));
    int n = 0;
    for (const auto& [slot, ports] : s.legs) {
        if (n++ == shown) break;
        const Ship& ship = record.fleet[at(std::clamp(slot, 0, kShipSlots))];
        std::string row = padOrCut(plain(slot) + " " + translate(state.shipTypes[at(typeOf(ship))].abbreviation), 7);
        for (int k = 1; k <= kLegs; ++k)
            row += padOrCut(translate(state.ports[at(std::clamp(ports[at(k)], 0, kFreightPort))].name), 9);
        lines.push_back(row);
    }
    if (shown < ships) {
        // TRANSLATORS: width 35; counting %s as 2: how many ships more than the table shows (1 digit)
        lines.push_back(trn("  und %s weiteres Schiff", "  und %s weitere Schiffe",
                            static_cast<unsigned long>(ships - shown), {plain(ships - shown)}));
    }
    return lines;
}

}  // namespace

Transfer ComputerTurn::play(Game& game) {
    GameState& state = game.state;
    const int slot = state.currentPlayer;
    ComputerTurnRecord& record = game.computerTurn;
    record = {};
    record.cashBefore = state.players[at(slot)].cash;
    startTurnUnseen(state, slot, record.log);
    if (TurnPolicy* policy = game.computer(slot)) policy->playTurn(state, slot, game.random, record.log);
    const Player& seller = state.players[at(slot)];
    record.fleet = seller.ships;
    const int offered = record.log.offeredSlot;
    const bool inService =
        offered >= 1 && offered <= std::min(seller.shipCount, kShipSlots) && seller.ships[at(offered)].ageMonths >= 0;
    if (inService && openShipMarket(state, slot)) {
        record.auctioned = true;
        return {ScreenId::ShipAuction, offered};
    }
    return {ScreenId::ComputerSummary};
}

Transfer ComputerTurn::showSummary(Game& game) {
    Screen& screen = game.screen();
    const GameState& state = game.state;
    const ComputerTurnRecord& record = game.computerTurn;
    const Summary summary(record.log);

    game.pointer().hide();
    screen.clear();
    screen.drawFramedWindow(0, 0, 311, 190);
    const int slot = std::clamp(state.currentPlayer, 0, kCompanySlots);
    // TRANSLATORS: width 28; counting %s as 2: the computer's name (up to 9 characters)
    screen.writeAt(kColumn, 3, padOrCut(trf("Computer-Reeder %s", {ownerNameOf(state, slot)}), kWidth));
    // TRANSLATORS: width 23; counting %s as 2: the strength, 1 to 4; it
    // stands after the company's name, in column 16
    const std::string strength = trf("Spielstärke %s", {plain(state.computerStrength[at(slot)])});
    screen.writeAt(kColumn, 4, padOrCut(companyNameOf(state, slot), 13) + strength);
    // TRANSLATORS: width 8; counting %s as 2: before the computer's character (up to 27 characters)
    if (record.log.character != 0) screen.writeAt(kColumn, 5, padOrCut(trf("Art: %s", {characterName(record.log.character)}), kWidth));
    Lines lines = standingLines(state, record, slot);
    const Lines fleet = fleetLines(state, summary);
    lines.insert(lines.end(), fleet.begin(), fleet.end());
    const Lines trades = tradeLines(state, record, summary);
    const Lines routes = routeLines(state, record, summary, kRows - static_cast<int>(lines.size() + trades.size()));
    lines.insert(lines.end(), routes.begin(), routes.end());
    lines.insert(lines.end(), trades.begin(), trades.end());
    // TRANSLATORS: width 35
    if (lines.size() == 2) lines.push_back(tr("Keine Geschäfte in diesem Zug."));
    int row = kFirstRow;
    for (const std::string& line : lines) {
        if (row > kLastRow) break;
        screen.writeAt(kColumn, row++, padOrCut(line, kWidth));
    }
    // TRANSLATORS: width 35; the summary's last line, centred: how to go on
    const std::string goOn = tr("Weiter mit einem Klick oder Enter");
    screen.writeAt(kColumn + static_cast<int>((kWidth - std::min(kWidth, goOn.size())) / 2), kGoOnRow, goOn);
    game.pointer().show();
    game.input().state.mouseButtons = 0;
    game.pointer().waitForConfirm(kConfirmPause);
    return {ScreenId::NextPlayer};
}

}  // namespace sevantik
