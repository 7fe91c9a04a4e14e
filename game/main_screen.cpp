// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/main_screen.h"

#include "rules/orders.h"
#include "rules/turns.h"
#include "texts/catalog.h"

namespace sevantik {

namespace {

struct Rect {
    int x1, y1, x2, y2;
};

// Where the icons are cut from the main picture, 1..8.
constexpr Rect kIconRect[9] = {{0, 0, 0, 0},        {19, 24, 73, 86},     {92, 24, 145, 86},
                               {166, 24, 220, 86},  {241, 24, 295, 86},   {19, 111, 73, 173},
                               {92, 111, 145, 173}, {166, 111, 220, 173}, {241, 111, 295, 173}};
// The left and right bounds of the hit zones; icon 5 reaches further right.
constexpr int kHitLeft[9] = {0, 19, 92, 166, 241, 19, 92, 166, 241};
constexpr int kHitRight[9] = {0, 72, 145, 219, 294, 86, 145, 219, 294};

// Where the six ship images are cut from the ship pictures sheet, types 1..6.
constexpr Rect kShipRect[7] = {{0, 0, 0, 0},        {185, 158, 318, 195}, {191, 33, 315, 75}, {1, 97, 151, 134},
                               {169, 93, 317, 134}, {3, 42, 181, 75},     {2, 153, 177, 196}};

void drawMainPicture(Game& game) {
    Screen& screen = game.screen();
    game.pointer().hide();
    game.input().state.mouseButtons = 0;
    MainScreen::drawPicture(game);
    game.pointer().show();
    const Player& player = game.current();
    screen.placeText(2, 2);
    // TRANSLATORS: width 9; counting %s as 2: the shipowner's name (up to 8
    // characters) fills the rest of the 15 columns of the box
    screen.writeText(trcf("main screen", "Reeder %s", {player.ownerName}));
    screen.placeText(21, 2);
    // TRANSLATORS: width 9; the cash in Mio follows in the box from column 30 on
    screen.writeText(trc("main screen", "Vermögen "));
    screen.placeText(30, 2);
    screen.writePattern("###.##", formatMio2(player.cash));
    screen.placeText(36, 2);
    // TRANSLATORS: width 4; the unit after an amount in millions (of DM)
    screen.writeText(tr(" Mio"));
    game.pointer().show();
}

}  // namespace

void MainScreen::drawPicture(Game& game) {
    Screen& screen = game.screen();
    Pictures& p = game.blocks();
    screen.putBlock(0, 0, p.mainPicture, PutMode::Overwrite);
    screen.drawBox(5, 5, 129, 17, 15);
    screen.drawBox(157, 5, 313, 17, 15);
    screen.fillBox(6, 6, 128, 16, 0);
    screen.fillBox(158, 6, 312, 16, 0);
    for (int i = 1; i <= 8; ++i) {
        const Rect& r = kIconRect[i];
        screen.grabBlock(r.x1, r.y1, r.x2, r.y2, p.iconImage[static_cast<std::size_t>(i)]);
    }
    screen.grabBlock(241, 26, 248, 34, p.pointerImage);
}

void MainScreen::cutShipImages(Game& game) {
    for (int t = 1; t <= 6; ++t) {
        const Rect& r = kShipRect[t];
        game.screen().grabBlock(r.x1, r.y1, r.x2, r.y2, game.blocks().shipTypeImage[static_cast<std::size_t>(t)]);
    }
}

int MainScreen::hitIcon(double x, double y) {
    int first = 0;
    if (y > 24 && y < 86) {
        first = 1;
    } else if (y > 111 && y < 172) {
        first = 5;
    } else {
        return 0;
    }
    for (int i = first; i < first + 4; ++i) {
        if (x > kHitLeft[i] && x < kHitRight[i]) return i;
    }
    return 0;
}

Transfer MainScreen::show(Game& game) {
    Screen& screen = game.screen();
    Pointer& pointer = game.pointer();
    screen.clear();
    screen.placeText(8, 1);
    screen.writeText(game.current().ownerName);
    screen.placeText(14, 8);
    for (;;) {
        drawMainPicture(game);
        shiftShareHistory(game.state);
        pointer.pickPoint(game.blocks().pointerImage);
        pointer.hide();
        const int icon = hitIcon(pointer.x(), pointer.y());
        screen.clear();
        switch (icon) {
        case 0:
            game.sound().lowTone();
            continue;
        case 1:
            return {ScreenId::FreightOffer};
        case 2:
            return {ScreenId::ShareMarket};
        case 3:
            // The ship pictures sheet; the six images are cut from it for the shipyard.
            screen.putBlock(0, 0, game.blocks().shipyardPicture, PutMode::Overwrite);
            MainScreen::cutShipImages(game);
            // One order a turn: after it the sheet only flashes up.
            return {shipyardOpen(game.state) ? ScreenId::Shipyard : ScreenId::MainScreen};
        case 4:
            return {ScreenId::WorldMarket};
        case 5:
            return {ScreenId::GoodsMarket};
        case 6:
            return {ScreenId::ShareBoard};
        case 7:
            return {ScreenId::ShipMarket};
        default:
            return {ScreenId::NextPlayer};
        }
    }
}

}  // namespace sevantik
