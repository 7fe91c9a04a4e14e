#include "game/computer_turn.h"

#include <algorithm>
#include <map>
#include <vector>

#include "fleet/auction.h"
#include "fleet/orders.h"
#include "game/turns.h"
#include "screen/number_text.h"

namespace sevantik {

namespace {

constexpr int kConfirmPause = 100;
// The text stands inside the frame: columns 3 to 37, the heading in rows 3
// and 4, what the turn did in rows 6 to 22.
constexpr int kColumn = 3;
constexpr int kFirstRow = 6;
constexpr int kLastRow = 22;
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

std::string mio(double dm) { return plain(formatMio2(dm)) + " Mio"; }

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

/// Two lines for a trade of one kind: what and with whom, then how much for how much.
void trade(Lines& lines, const char* heading, const std::map<int, Summary::Sum>& sums, const std::string& single,
           const char* several, const char* unit) {
    if (sums.empty()) return;
    Summary::Sum total;
    for (const auto& [key, sum] : sums) Summary::add(total, sum.amount, sum.dm);
    lines.push_back(std::string(heading) + (sums.size() == 1 ? single : plain(static_cast<double>(sums.size())) + several));
    lines.push_back("  " + plain(total.amount) + unit + " f\x81r " + mio(total.dm));
}

/// The ships delivered and ordered: what comes before the routes, as on a human's turn.
Lines fleetLines(const GameState& state, const Summary& s) {
    Lines lines;
    if (s.delivered > 0) {
        lines.push_back("Vom Stapel: " + (s.delivered == 1 ? state.shipTypes[at(std::clamp(s.deliveredType, 0, kShipTypeCount))].name
                                                           : plain(s.delivered) + " Schiffe"));
        lines.push_back("  Restkosten " + mio(s.deliveredDm));
    }
    for (const TurnEvent& order : s.orders) {
        lines.push_back("Bestellt: " + state.shipTypes[at(std::clamp(order.type, 0, kShipTypeCount))].name);
        lines.push_back("  " + mio(order.dm) + ", " + plain(order.months) + " Monate Bauzeit");
    }
    return lines;
}

/// The freight, the trades and the auction: what comes after the routes.
Lines tradeLines(const GameState& state, const ComputerTurnRecord& record, const Summary& s) {
    Lines lines;
    if (s.freight != nullptr) {
        lines.push_back(s.freight->kind == TurnEvent::Kind::FreightTaken
                            ? "Frachtvertrag: " + plain(s.freight->months) + " Monate, " + mio(s.freight->dm)
                            : std::string("Frachtangebot abgelehnt"));
    }
    const auto companyName = [&](const std::map<int, Summary::Sum>& sums) {
        return sums.empty() ? std::string()
                            : state.players[at(std::clamp(sums.begin()->first, 0, kCompanySlots))].companyName;
    };
    const std::string good =
        s.goods.empty() ? std::string() : state.goods[at(std::clamp(s.goods.begin()->first, 0, kGoodCount))].name;
    trade(lines, "Waren verkauft: ", s.goods, good, " Sorten", " t");
    trade(lines, "Aktien gekauft: ", s.bought, companyName(s.bought), " Firmen", " St\x81" "ck");
    trade(lines, "Aktien verkauft: ", s.sold, companyName(s.sold), " Firmen", " St\x81" "ck");
    if (record.auctioned) {
        const int slot = std::clamp(record.log.offeredSlot, 0, kShipSlots);
        lines.push_back("Angeboten: " + state.shipTypes[at(typeOf(record.fleet[at(slot)]))].name);
        lines.push_back(record.buyer == 0 ? std::string("  Angebot zur\x81" "ckgezogen")
                                          : "  verkauft an " + state.players[at(record.buyer)].ownerName + ": " +
                                                plain(record.bidMio) + " Mio");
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
    lines.push_back("Route  1.Monat  2.Monat  3.Monat");
    int n = 0;
    for (const auto& [slot, ports] : s.legs) {
        if (n++ == shown) break;
        const Ship& ship = record.fleet[at(std::clamp(slot, 0, kShipSlots))];
        std::string row = padOrCut(plain(slot) + " " + state.shipTypes[at(typeOf(ship))].abbreviation, 7);
        for (int k = 1; k <= kLegs; ++k) row += padOrCut(state.ports[at(std::clamp(ports[at(k)], 0, kFreightPort))].name, 9);
        lines.push_back(row);
    }
    if (shown < ships) lines.push_back("  und " + plain(ships - shown) + " weitere Schiffe");
    return lines;
}

}  // namespace

Transfer ComputerTurn::play(Game& game) {
    GameState& state = game.state;
    const int slot = state.currentPlayer;
    ComputerTurnRecord& record = game.computerTurn;
    record = {};
    startTurnUnseen(state, slot, record.log);
    if (TurnPolicy* policy = game.computer(slot)) policy->playTurn(state, slot, game.random, record.log);
    const Player& seller = state.players[at(slot)];
    record.fleet = seller.ships;
    const int offered = record.log.offeredSlot;
    const bool inService = offered >= 1 && offered <= std::min(seller.shipCount, kShipSlots) &&
                           seller.ships[at(offered)].ageMonths >= 0;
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
    const Player& player = game.current();
    const Summary summary(record.log);

    game.pointer().hide();
    screen.clear();
    screen.drawFramedWindow(0, 0, 311, 190);
    screen.writeAt(kColumn, 3, padOrCut("Computer-Reeder " + player.ownerName, kWidth));
    screen.writeAt(kColumn, 4,
                   padOrCut(player.companyName, 13) + "Spielst\x84rke " +
                       plain(state.computerStrength[at(std::clamp(state.currentPlayer, 0, kCompanySlots))]));
    Lines lines = fleetLines(state, summary);
    const Lines trades = tradeLines(state, record, summary);
    const Lines routes = routeLines(state, record, summary, kRows - static_cast<int>(lines.size() + trades.size()));
    lines.insert(lines.end(), routes.begin(), routes.end());
    lines.insert(lines.end(), trades.begin(), trades.end());
    if (lines.empty()) lines.push_back("Keine Gesch\x84" "fte in diesem Zug.");
    int row = kFirstRow;
    for (const std::string& line : lines) {
        if (row > kLastRow) break;
        screen.writeAt(kColumn, row++, padOrCut(line, kWidth));
    }
    game.pointer().show();
    game.input().state.mouseButtons = 0;
    game.pointer().waitForConfirm(kConfirmPause);
    return {ScreenId::NextPlayer};
}

}  // namespace sevantik
