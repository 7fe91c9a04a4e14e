// SPDX-License-Identifier: GPL-3.0-or-later
#include "fleet/route_screen.h"

#include <algorithm>

#include "screen/number_text.h"
#include "texts/catalog.h"

namespace sevantik {

namespace {

// Marker rows: 1 the heading, 3..7 the five ship rows on the screen; 2 is never used.
constexpr int kHeadingRow = 1;
constexpr int kTopShipRow = 3;
constexpr int kBottomShipRow = 7;
constexpr int kShipRows = kBottomShipRow - kTopShipRow + 1;
/// The screen row of the table heading; ship row r stands at screen row 18 + r.
constexpr int kTableTop = 19;
/// Where the arrows say that ships are hidden above or below the five rows.
constexpr int kArrowColumn = 40;

constexpr const char* kMarker = "\xaf";
constexpr const char* kEmptyRow = " ----     ----     ----     --- ----";

/// A number text right-aligned in a field; zero shows as an empty field.
void writeField(Screen& screen, const std::string& text, std::size_t width) {
    if (text == numberText(0)) {
        screen.writeText(std::string(width, ' '));
    } else {
        screen.writeText(std::string(width - std::min(width, text.size()), ' ') + text);
    }
}

std::string tableHeading() {
    // TRANSLATORS: width 40; the heads of the fleet table: the ship type's two letters;
    // the three monthly legs, 8 characters each from the 4th, 13th and 22nd column,
    // each after a blank where the marker stands; the cabins up to the 33rd column,
    // the tonnes up to the 38th
    return tr("Sc Route 1  Route 2  Route 3  Kab Ldrm  ");
}

/// The fleet table and its marker. Five ship rows fit on the screen; a fleet
/// of more ships (only the ship market can make one) shows five consecutive
/// slots at a time, and the marker scrolls them at the top and bottom rows.
struct Table {
    Game& game;
    int p;
    int shipCount;
    /// The heading row; a leg's head is drawn again from it.
    std::string heading = tableHeading();
    int hiddenAbove = 0;
    int row = kHeadingRow;
    int column = 1;
    // Every pass draws the marker first, so the previous cell starts as its
    // own: a first pass that moves the marker then takes it away from there.
    int previousRow = kHeadingRow;
    int previousColumn = 1;
    int lastPointerX = 0;
    int lastPointerY = 0;

    Screen& screen() { return game.screen(); }
    Ship& ship(int n) { return game.state.players[p].ships[n]; }
    int screenRow(int n) const { return 20 + n - hiddenAbove; }
    bool visible(int n) const { return n > hiddenAbove && n <= hiddenAbove + kShipRows; }
    int slotAt(int markerRow) const { return hiddenAbove + markerRow - 2; }
    bool scrolls() const { return shipCount > kShipRows; }
};

int shipType(const Ship& ship) { return std::clamp(Ship::parseDescriptor(ship.descriptor).type, 0, kShipTypeCount); }

void drawLeg(Table& t, int n, int k) {
    if (!t.visible(n)) return;
    const int port = std::clamp(Ship::legPort(t.game.state, t.p, n, k), 0, kFreightPort);
    t.screen().writeAt(9 * k - 5, t.screenRow(n), translate(t.game.state.ports[port].name));
}

void drawCapacities(Table& t, int n) {
    const Ship& ship = t.ship(n);
    if (!t.visible(n) || ship.ageMonths < 0) return;
    const ShipParticulars s = Ship::parseDescriptor(ship.descriptor);
    Screen& screen = t.screen();
    screen.placeText(30, t.screenRow(n));
    writeField(screen, numberText(static_cast<float>(s.cabins)), 4);
    if (s.cabins == 0) screen.writeAt(31, t.screenRow(n), "---");
    screen.placeText(34, t.screenRow(n));
    writeField(screen, numberText(static_cast<float>(s.cargo)), 5);
}

/// A ship row from the dashes up: empty slots and ships under construction keep them.
void drawShipRow(Table& t, int n) {
    const Ship& ship = t.ship(n);
    const int type = ship.ageMonths >= 0 ? shipType(ship) : 0;
    t.screen().writeAt(1, t.screenRow(n), translate(t.game.state.shipTypes[type].abbreviation) + kEmptyRow);
    if (n > t.shipCount) return;
    for (int k = 1; k <= kLegs; ++k) drawLeg(t, n, k);
    drawCapacities(t, n);
}

void drawArrows(Table& t) {
    if (!t.scrolls()) return;
    t.screen().writeAt(kArrowColumn, t.screenRow(t.hiddenAbove + 1), t.hiddenAbove > 0 ? "\x18" : " ");
    t.screen().writeAt(kArrowColumn, t.screenRow(t.hiddenAbove + kShipRows),
                       t.hiddenAbove + kShipRows < t.shipCount ? "\x19" : " ");
}

void scroll(Table& t, int by) {
    t.hiddenAbove += by;
    for (int n = t.hiddenAbove + 1; n <= t.hiddenAbove + kShipRows; ++n) drawShipRow(t, n);
    drawArrows(t);
    // The rows were drawn over the marker.
    t.screen().writeAt(9 * t.column - 6, 18 + t.row, kMarker);
}

/// The cell at a marker row and column drawn again: a leg, or the heading's "Route k".
void drawCell(Table& t, int row, int column) {
    if (row > kHeadingRow) {
        drawLeg(t, t.slotAt(row), column);
    } else {
        t.screen().placeText(9 * column - 5, kTableTop);
        t.screen().writeText(t.heading.substr(static_cast<std::size_t>(9 * column - 6), 8));
    }
}

/// Without a mouse one key is read for each of the two movements; Enter as
/// the key stands for a button press, which the next read takes back.
std::string readMoveKey(Table& t) {
    Input& input = t.game.input();
    const std::string key = input.waitForKey();
    input.state.mouseButtons = lastCode(key) == kKeyEnter ? 1 : 0;
    return key;
}

void moveRow(Table& t) {
    Pointer& pointer = t.game.pointer();
    if (!pointer.mousePresent()) {
        const std::string key = readMoveKey(t);
        if (lastCode(key) == kKeyEnter) pointer.keyPointerY = t.lastPointerY;
        if (key == "8" || lastCode(key) == kKeyUp) pointer.keyPointerY -= 1;
        if (key == "2" || lastCode(key) == kKeyDown) pointer.keyPointerY += 1;
    }
    // However far the pointer moved, the marker moves by one row.
    const double y = pointer.y();
    if (t.lastPointerY > y && t.row > kHeadingRow) {
        if (t.row > kTopShipRow) {
            --t.row;
        } else if (t.hiddenAbove > 0) {
            scroll(t, -1);
        } else {
            t.row = kHeadingRow;
        }
    }
    if (t.lastPointerY < y) {
        if (t.row == kHeadingRow) {
            t.row = kTopShipRow;
        } else if (t.row < kBottomShipRow) {
            ++t.row;
        } else if (t.hiddenAbove + kShipRows < t.shipCount) {
            scroll(t, 1);
        }
    }
    t.lastPointerY = roundEven(y);
}

void moveColumn(Table& t) {
    Pointer& pointer = t.game.pointer();
    if (!pointer.mousePresent()) {
        const std::string key = readMoveKey(t);
        if (lastCode(key) == kKeyEnter) pointer.keyPointerX = t.lastPointerX;
        if (key == "4" || lastCode(key) == kKeyLeft) pointer.keyPointerX -= 31;
        if (key == "6" || lastCode(key) == kKeyRight) pointer.keyPointerX += 31;
    }
    // A column step needs more than 30 pixels since the last one.
    const double x = pointer.x();
    if (x < t.lastPointerX - 30) {
        t.lastPointerX = roundEven(x);
        if (t.column > 1) --t.column;
    } else if (x > t.lastPointerX + 30) {
        t.lastPointerX = roundEven(x);
        if (t.column < kLegs) ++t.column;
    }
}

/// Moves the marker drawn left of the previous cell to the current one.
void moveMarker(Table& t) {
    Screen& screen = t.screen();
    drawCell(t, t.previousRow, t.previousColumn);
    screen.writeAt(9 * t.column - 6, 18 + t.previousRow, " ");
    drawCell(t, t.row, t.column);
    screen.writeAt(9 * t.column - 6, 18 + t.row, kMarker);
    screen.writeAt(9 * t.previousColumn - 6, 18 + t.previousRow, " ");
    t.previousRow = t.row;
    t.previousColumn = t.column;
}

/// The leg under the marker moves on to the next port, if it may change at all.
bool advanceMarkedLeg(Table& t) {
    const int n = t.slotAt(t.row);
    if (!advanceLeg(t.game.state, t.p, n, t.column)) return false;
    drawLeg(t, n, t.column);
    return true;
}

Transfer run(Table& t) {
    Pointer& pointer = t.game.pointer();
    bool advanced = false;
    for (;;) {
        t.screen().writeAt(9 * t.column - 6, 18 + t.row, kMarker);
        moveRow(t);
        moveColumn(t);
        if (t.row != t.previousRow || t.column != t.previousColumn) moveMarker(t);
        // Without a mouse the key reads pace the loop.
        if (pointer.mousePresent()) pointer.pollWait(advanced ? kHeldButtonRepeatMs : kMarkerStepMs);
        advanced = false;
        if (pointer.buttons() == 0) continue;
        if (t.row == kHeadingRow) {
            t.game.sound().click();
            // Let go of the click here, or the main screen would take it as its own.
            pointer.waitForRelease();
            return {ScreenId::MainScreen};
        }
        advanced = advanceMarkedLeg(t);
    }
}

}  // namespace

Transfer RouteScreen::show(Game& game) {
    Screen& screen = game.screen();
    GameState& state = game.state;
    Pointer& pointer = game.pointer();
    const Player& player = game.current();
    screen.clear();
    screen.putBlock(0, 0, game.blocks().worldMapPicture, PutMode::Xor);
    screen.clearRows(kTableTop);
    visitRoutes(state);

    screen.placeText(1, 1);
    // TRANSLATORS: width 11; the balance follows at the 12th column
    screen.writeLine(tr("Kontostand "));
    screen.placeText(12, 1);
    screen.writePattern("###.##", formatMio2(player.cash), true);
    screen.placeText(18, 1);
    // TRANSLATORS: width 4; the unit after an amount in millions (of DM)
    screen.writeLine(tr(" Mio") + " ");
    screen.placeText(23, 1);
    // TRANSLATORS: width 18; the screen's title at the right of the top row, blanks included
    screen.writeLine(tr("  Schiffsrouten   "));
    screen.placeText(1, kTableTop);
    Table t{game, state.currentPlayer, std::clamp(player.shipCount, 0, kShipSlots)};
    t.heading.resize(40, ' ');
    screen.writeLine(t.heading);

    for (int n = 1; n <= kShipRows; ++n) drawShipRow(t, n);
    drawArrows(t);

    pointer.keyPointerX = 4;
    t.lastPointerX = roundEven(pointer.x());
    // The marker starts in the heading row; only movement from here on moves it.
    t.lastPointerY = roundEven(pointer.y());
    return run(t);
}

}  // namespace sevantik
