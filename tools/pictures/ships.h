// SPDX-License-Identifier: GPL-3.0-or-later
// The six ship types, drawn side on, bow to the right, afloat on a strip of
// water. The shipyard sheet shows them at their own size; the award reuses
// the freighter larger and in gold.
#pragma once

#include "tools/pictures/canvas.h"

namespace sevantik::art {

/// The game's ship type numbers.
enum class ShipType { Steamer = 1, Freighter, LargeFreighter, Combined, Tanker, Liner };

/// A rectangle of pixels, both corners included.
struct Area {
    int x1, y1, x2, y2;
    int width() const { return x2 - x1 + 1; }
    int height() const { return y2 - y1 + 1; }
};

/// The colours a ship is painted in.
struct ShipPaint {
    int hull, hullLight, bootTop;  ///< topsides, their upper edge, the band at the waterline
    int house, houseShade;         ///< superstructure and its shaded faces
    int window;                    ///< windows of the superstructure
    int porthole;                  ///< portholes in the hull
    int funnel, funnelBand, funnelTop;
    int gear;   ///< masts, posts, derricks, cranes, rails
    int hatch;  ///< hatch covers
    int boat;   ///< lifeboats
    int smoke, smokeLight;
    int water, waterLight, foam;
};

/// The usual colours of a type; in the 4-colour mode chosen so that hull,
/// water and superstructure stay apart.
ShipPaint shipPaint(ShipType type, DisplayMode mode);

/// Gold all over, for the award.
ShipPaint goldPaint(DisplayMode mode);

/// The size a type was designed at: the sheet's rectangle for it.
Area shipDesignArea(ShipType type);

/// Draws the ship filling `area` (stretched from its design size when the
/// area differs). With `opaque` the area's background becomes black; without,
/// only the ship and its water are drawn over what is there.
void drawShip(Canvas& canvas, ShipType type, const Area& area, const ShipPaint& paint, bool opaque = true);

}  // namespace sevantik::art
