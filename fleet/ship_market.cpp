// SPDX-License-Identifier: GPL-3.0-or-later
#include "fleet/ship_market.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "rules/companies.h"
#include "screen/number_text.h"
#include "texts/catalog.h"

namespace sevantik {

namespace {

/// One poll of the countdown. 49 polls make a stage of about two seconds:
/// time for the other shipowners to reach their boxes.
constexpr double kAuctionPollMs = 40;
/// The count after a bidder's name and after each "zum ersten" / "zum zweiten".
constexpr int kBidPause = 200;
constexpr int kNameWidth = 16;

const ShipType& typeRow(const GameState& state, int type) {
    return state.shipTypes[type >= 1 && type <= kShipTypeCount ? type : 0];
}

std::string numberOf(int value) { return numberText(static_cast<float>(value)); }

void drawSellerPanel(Game& game) {
    Screen& screen = game.screen();
    screen.fillBox(77, 58, 319, 118);
    screen.drawBox(77, 58, 319, 118);
    // TRANSLATORS: width 22; %s is the selling shipowner's name, up to 9 characters
    // (counted here as two)
    screen.writeAt(11, 14, trf("Anbieter: Reeder %s", {ownerNameOf(game.state, game.state.currentPlayer)}));
}

std::string listLine(const GameState& state, int p, int slot) {
    const ShipParticulars ship = Ship::parseDescriptor(state.players[p].ships[slot].descriptor);
    return padOrCut(translate(typeRow(state, ship.type).name), kNameWidth) + lastOfPadded(numberOf(ship.cabins), 4) +
           lastOfPadded(numberOf(ship.cargo), 7) +
           // TRANSLATORS: width 4; the unit after an amount in millions (of DM)
           lastOfPadded(numberOf(estimatedShipValue(state, p, slot)) + tr(" Mio"), 11);
}

/// The list's marker follows the pointer's movement, one line a pass, and
/// keeps moving while the pointer rests on the top or bottom edge.
struct ListMarker {
    int lastLine = 1;  ///< "zum Hauptmenu"
    int marked = 1;
    int markedBefore = 0;
    double lastPointerY = 0;

    void move(double y) {
        if ((lastPointerY < y || y == kScreenHeight - 1) && marked < lastLine) ++marked;
        if ((lastPointerY > y || y == 0) && marked > 1) --marked;
        lastPointerY = y;
    }
};

class Auction {
public:
    Auction(Game& game, int slot)
        : game_(game),
          state_(game.state),
          screen_(game.screen()),
          pointer_(game.pointer()),
          seller_(game.state.currentPlayer),
          slot_(slot) {}

    Transfer run() {
        drawBoard();
        bidding_ = openAuction(state_, seller_, slot_);
        stage_ = 1;
        game_.biddingSeller = seller_;
        do {
            announceBid();
        } while (countDown());
        game_.biddingSeller = 0;
        return finish();
    }

private:
    void drawBoard() {
        screen_.clear();
        pointer_.show();
        int box = 0;
        for (int q = 1; q <= kCompanySlots; ++q) {
            if (q == seller_) continue;
            ++box;
            screen_.drawBox(80 * box - 75, 5, 80 * box - 5, 53);
            const int column = 10 * box - 8;
            // TRANSLATORS: width 8; the head of a bidder's box, above the name
            screen_.writeAt(column, 2, trc("bidder's box", "Spieler"));
            // TRANSLATORS: width 7; in a bidder's box, above the bid in Mio
            screen_.writeAt(column + 1, 5, tr("Gebot"));
            // TRANSLATORS: width 4; the unit after an amount in millions (of DM)
            screen_.writeAt(column, 6, "  " + tr(" Mio"));
            screen_.writeAt(column, 3, ownerNameOf(state_, q).substr(0, 8));
        }
        // Hidden until the auction has ended, so no cursor flickers over the boxes.
        pointer_.hide();
        screen_.putBlock(5, 58, game_.blocks().iconImage[7], PutMode::Xor);
        const ShipParticulars ship = Ship::parseDescriptor(state_.players[seller_].ships[slot_].descriptor);
        if (ship.type >= 1 && ship.type <= kShipTypeCount)
            screen_.putBlock(150, 145, game_.blocks().shipTypeImage[ship.type], PutMode::Xor);
        screen_.writeAt(20, 18, translate(typeRow(state_, ship.type).name));
        const std::string cargo = numberOf(ship.cargo), cabins = numberOf(ship.cabins);
        // TRANSLATORS: width 13; the cargo and the cabins, one a line; %s (counted here as
        // two) is the number with its leading blank, after labels that fill 11 characters
        screen_.writeLinesAt(3, 20, trf("Laderaum : %s\nKabinen  : %s", {cargo, cabins}));
    }

    int boxOf(int bidder) const { return bidder < seller_ ? bidder : bidder - 1; }

    void announceBid() {
        game_.sound().click();
        if (bidding_.highBidder != seller_) {
            const std::string amount = numberOf(bidding_.bid);
            screen_.writeAt(10 * boxOf(bidding_.highBidder) - 8, 6, amount.substr(amount.size() - 2));
        }
        drawSellerPanel(game_);
        // TRANSLATORS: width 10; the bidder, to whom " bietet" is added from the 18th
        // character on; %s is the name, up to 9 characters (counted here as two)
        screen_.writeAt(11, 9, trf("Spieler %s", {ownerNameOf(state_, bidding_.highBidder)}));
        // TRANSLATORS: width 12; added from the 18th character on, after "Spieler %s";
        // a blank where the line before says it all
        screen_.writeAt(28, 9, tr(" bietet"));
        pointer_.pause(kBidPause);
        // TRANSLATORS: width 27; the bid standing, under the bidder; %s is the number
        // of millions with its leading blank, up to 4 characters (counted here as two)
        screen_.writeAt(11, 10, trf("%s Millionen DM", {numberOf(bidding_.bid)}));
    }

    /// The two stages of the countdown; true as soon as someone raises the bid.
    bool countDown() {
        for (; stage_ <= 2; ++stage_) {
            screen_.writeAt(11, 11, std::string(16, ' '));
            // TRANSLATORS: width 16; the auctioneer's first call
            const std::string first = tr("zum ersten .....");
            // TRANSLATORS: width 16; the auctioneer's second call
            const std::string second = tr("zum zweiten ....");
            screen_.writeAt(11, 11, stage_ == 1 ? first : second);
            pointer_.pause(kBidPause);
            if (pollStage()) return true;
        }
        return false;
    }

    /// The polls of one stage, each at the end of its slice of the stage;
    /// true as soon as someone raises the bid. Until input comes, nothing
    /// happens but the draws of the companies that nobody plays and the
    /// computer shipowners' answers, both of which can be looked at ahead:
    /// the wait sleeps until input, or the poll in which one of them will
    /// bid, or the end of the stage.
    /// The polls that passed meanwhile saw no input and make their draws
    /// when it wakes, in their order, so the run of draws stays the same. A
    /// held button bids again in every poll, so then each poll wakes.
    bool pollStage() {
        Machine& machine = screen_.machine();
        const auto slice = static_cast<std::uint64_t>(kAuctionPollMs);
        const std::uint64_t first = machine.milliseconds();
        for (int poll = 0; poll < kPollsPerStage; ++poll) {
            const int last = buttonHeld() ? poll : lastPollBeforeABid(poll);
            game_.input().idle(first + (last + 1) * slice);
            const std::uint64_t now = machine.milliseconds();
            const int reached = std::clamp(static_cast<int>((now - first) / slice), poll, last);
            for (; poll < reached; ++poll) {
                if (computerBid() || passiveBid()) return true;
            }
            // A wait of whole milliseconds may end one early; a pause of the
            // last one would cost a wake of its own for nothing.
            const std::uint64_t end = first + (poll + 1) * slice;
            if (end > now + 1) machine.pause(static_cast<double>(end - now));
            if (pollOnce()) return true;
        }
        return false;
    }

    bool buttonHeld() const { return pointer_.mousePresent() && screen_.machine().mousePosition().buttons != 0; }

    /// The poll from `from` on in which a company that nobody plays will
    /// bid if nobody else bids first, or the stage's last poll; `from` when
    /// the draws cannot be looked at ahead. A computer shipowner's answer
    /// draws nothing and stays the same until the bid changes, so one that
    /// wants to raise does so in the poll it is first asked: `from`.
    int lastPollBeforeABid(int from) const {
        if (computerRaising() != 0) return from;
        if (state_.shipownerCount() >= kLastShippingCompany) return kPollsPerStage - 1;
        const auto ahead = game_.random.lookAhead();
        if (!ahead) return from;
        for (int poll = from; poll < kPollsPerStage; ++poll) {
            for (int q = state_.shipownerCount() + 1; q <= kLastShippingCompany; ++q) {
                if (passiveBids(state_, q, bidding_.value, bidding_.bid, ahead->next())) return poll;
            }
        }
        return kPollsPerStage - 1;
    }

    /// One poll: a human's click first, then the computer shipowners in slot
    /// order, then the draws of the companies nobody plays.
    bool pollOnce() {
        const int box = clickedBox();
        if (box != 0) {
            const int q = ShipMarket::boxBidder(seller_, box);
            // A computer shipowner's box is its own: no hand on the mouse bids in it.
            if (!state_.isComputer(q) && humanBid(q)) return true;
        }
        return computerBid() || passiveBid();
    }

    /// The computer shipowner that raises in this poll, 0 for none: the
    /// first in slot order that wants to and that the money check lets.
    int computerRaising() const {
        for (int q = state_.playerCount + 1; q <= state_.shipownerCount(); ++q) {
            if (q == seller_ || bidRefusal(state_, q, bidding_.bid) != BidRefusal::None) continue;
            TurnPolicy* policy = game_.computer(q);
            if (policy != nullptr && policy->raises(state_, q, bidding_)) return q;
        }
        return 0;
    }

    bool computerBid() {
        const int q = computerRaising();
        if (q == 0 || placeBid(state_, bidding_, q) != BidRefusal::None) return false;
        stage_ = 1;
        return true;
    }

    bool passiveBid() {
        if (passiveRaise(state_, bidding_, game_.random) == 0) return false;
        stage_ = 1;
        return true;
    }

    /// The box a shipowner bids in during this poll, 0 for none.
    int clickedBox() {
        if (!pointer_.mousePresent()) {
            // The keys 1 to 3 are the clicks in boxes 1 to 3. The keyboard
            // pointer left by the earlier screens and the Enter that chose the
            // ship say nothing about a bid.
            const std::string key = game_.input().keyboard.readKey();
            return key == "1" || key == "2" || key == "3" ? key[0] - '0' : 0;
        }
        const double y = pointer_.y(), x = pointer_.x();
        return pointer_.buttons() == 1 ? ShipMarket::boxAt(x, y) : 0;
    }

    bool humanBid(int q) {
        switch (placeBid(state_, bidding_, q)) {
        case BidRefusal::None:
            stage_ = 1;
            return true;
        // A company nobody plays has a box but no hand on the mouse.
        case BidRefusal::NotABidder:
            return false;
        case BidRefusal::FullFleet:
            // TRANSLATORS: width 16; why a bid is refused, the last value of "Spieler %s hat\n%s"
            refuse(q, tr("zu viele Schiffe"));
            return false;
        case BidRefusal::Money:
            // TRANSLATORS: width 16; why a bid is refused, the last value of "Spieler %s hat\n%s"
            refuse(q, tr("zu wenig Geld"));
            return false;
        }
        return false;
    }

    void refuse(int q, const std::string& reason) {
        drawSellerPanel(game_);
        // TRANSLATORS: width 29; two lines, counting each %s as 2: the bidder's
        // name (up to 9 characters), then why the bid is refused (up to 16); the
        // auctioneer's next call is written over the first line, so the second
        // should read whole by itself
        const std::string refusal = trf("Spieler %s hat\n%s", {ownerNameOf(state_, q), reason});
        const std::size_t lineEnd = std::min(refusal.find('\n'), refusal.size());
        screen_.writeAt(11, 11, refusal.substr(0, lineEnd));
        if (lineEnd < refusal.size()) screen_.writeAt(11, 12, refusal.substr(lineEnd + 1));
        game_.sound().lowTone();
    }

    Transfer finish() {
        pointer_.hide();
        game_.sound().click();
        drawSellerPanel(game_);
        if (bidding_.highBidder == seller_) {
            // TRANSLATORS: width 29; at most four lines: nobody bid more than the seller
            screen_.writeLinesAt(11, 9, tr("    Das Angebot\nwird zurückgezogen."));
            game_.input().state.mouseButtons = 0;
            game_.pointer().waitForButtonOrEnter();
            game_.sound().click();
            game_.pointer().waitForRelease();
            pointer_.show();
            return after(false);
        }
        // TRANSLATORS: width 22; at most four lines; %s is the buyer's name, up to
        // 9 characters (counted here as two)
        screen_.writeLinesAt(11, 9, trf("Den Zuschlag erhält\n%s", {ownerNameOf(state_, bidding_.highBidder)}));
        const bool sold = settleAuction(state_, bidding_);
        pointer_.show();
        game_.input().state.mouseButtons = 0;
        game_.pointer().waitForButtonOrEnter();
        game_.pointer().waitForRelease();
        return after(sold);
    }

    /// A human seller goes back to the main screen; a computer seller's
    /// turn ends with its summary, which tells the outcome.
    Transfer after(bool sold) {
        if (!game_.playedByComputer(seller_)) return {ScreenId::MainScreen};
        game_.computerTurn.buyer = sold ? bidding_.highBidder : 0;
        game_.computerTurn.bidMio = bidding_.bid;
        return {ScreenId::ComputerSummary};
    }

    Game& game_;
    GameState& state_;
    Screen& screen_;
    Pointer& pointer_;
    const int seller_;
    const int slot_;
    Bidding bidding_;
    int stage_ = 1;
};

}  // namespace

int ShipMarket::boxBidder(int seller, int box) { return box < seller ? box : box + 1; }

int ShipMarket::boxAt(double x, double y) {
    if (!(y > 5 && y < 53 && x < 240)) return 0;
    if (x > 5 && x < 75) return 1;
    if (x > 85 && x < 155) return 2;
    if (x > 165 && x < 235) return 3;
    return 0;
}

Transfer ShipMarket::showList(Game& game) {
    GameState& state = game.state;
    const Player& seller = game.current();
    if (!openShipMarket(state, state.currentPlayer)) return {ScreenId::MainScreen};

    Screen& screen = game.screen();
    Pointer& pointer = game.pointer();
    screen.clear();
    // TRANSLATORS: width 38; the heads of the list: the ship type in the first 16
    // characters, then right-aligned the cabins up to the 20th, the tonnes up to the
    // 27th, the value in Mio up to the 38th
    screen.writeAt(3, 3, tr("Schiffstyp       Kab Tonnen Schätzwert"));
    // The ships in service stand first.
    int k = 0;
    while (k < std::min(seller.shipCount, kShipSlots) && seller.ships[k + 1].ageMonths >= 0) {
        ++k;
        screen.writeAt(3, k + 4, listLine(state, state.currentPlayer, k));
    }
    // TRANSLATORS: width 38; the list's last line
    screen.writeAt(3, k + 5, tr("zum Hauptmenu"));
    screen.putBlock(130, 100, game.blocks().iconImage[7], PutMode::Xor);

    ListMarker marker{k + 1, k + 1, k, 0};
    pointer.keyPointerY = 4;
    marker.lastPointerY = pointer.y();
    for (;;) {
        marker.move(pointer.y());
        if (marker.marked != marker.markedBefore) {
            screen.writeAt(2, 4 + marker.markedBefore, " ");
            screen.writeAt(2, 4 + marker.marked, "\xaf");
            marker.markedBefore = marker.marked;
        }
        if (pointer.mousePresent()) {
            pointer.pollWait(kMarkerStepMs);
        } else {
            const std::string key = game.input().waitForKey();
            game.input().state.mouseButtons = lastCode(key) == kKeyEnter ? 1 : 0;
            if (key == "8" || lastCode(key) == kKeyUp) {
                pointer.keyPointerY -= 1;
            } else if (key == "2" || lastCode(key) == kKeyDown) {
                pointer.keyPointerY += 1;
            }
        }
        if (pointer.buttons() == 0) continue;
        game.pointer().waitForRelease();
        if (marker.marked > k) return {ScreenId::MainScreen};
        return auction(game, marker.marked);
    }
}

Transfer ShipMarket::auction(Game& game, int slot) { return Auction(game, slot).run(); }

}  // namespace sevantik
