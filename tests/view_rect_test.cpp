// SPDX-License-Identifier: GPL-3.0-or-later
// Where the picture goes: whole device pixels a logical pixel, near the old shape.
#include "platform/view_rect.h"

#include <gtest/gtest.h>

namespace sevantik {
namespace {

// The picture is 320 by 200, so 1280 x 1024 has room for 4 across and 5 down. Where one side has
// room to spare the shape decides: 1920 x 1080 would hold 6 across but takes 4 to go with 5 down.
// Square pixels use the smaller factor for both. One side too short, as 319 or 199, makes both
// factors 0.
TEST(ViewRect, WholeFactorsNearTheOldShape) {
    const struct {
        int width, height;
        bool square;
        int across, down;
    } cases[] = {
        {1280, 1024, false, 4, 5}, {1920, 1080, false, 4, 5}, {3840, 2160, false, 8, 10}, {1600, 1200, false, 5, 6},
        {960, 800, false, 3, 4},   {1200, 700, false, 3, 3},  {800, 600, false, 2, 3},    {640, 400, false, 2, 2},
        {320, 200, false, 1, 1},   {400, 3000, false, 1, 1},  {3000, 400, false, 2, 2},   {1280, 1024, true, 4, 4},
        {1920, 1080, true, 5, 5},  {319, 600, false, 0, 0},   {600, 199, true, 0, 0},
    };
    for (const auto& c : cases) {
        const PixelFactors f = pixelFactors(c.width, c.height, c.square);
        EXPECT_EQ(f.across, c.across) << c.width << "x" << c.height << (c.square ? " square" : "");
        EXPECT_EQ(f.down, c.down) << c.width << "x" << c.height << (c.square ? " square" : "");
    }
    // Centred; an area too small for one pixel each gets the old shape scaled down.
    const ViewRect r = viewRect(1280, 1024, false);
    EXPECT_EQ(r.x, 0);
    // 200 rows of 5 pixels take 1000 of 1024, and half of the 24 left over lies above.
    EXPECT_EQ(r.y, 12);
    EXPECT_EQ(r.w, 1280);
    EXPECT_EQ(r.h, 1000);
    const ViewRect small = viewRect(160, 120, false);
    EXPECT_EQ(small.w, 160);
    EXPECT_EQ(small.h, 120);
}

TEST(ViewRect, SharpScalingFillsTheOldShape) {
    // Here the size need not be a whole multiple: 1280 wide at 4:3 gives 960, with 32 above.
    const ViewRect r = shapeRect(1280, 1024, false);
    EXPECT_EQ(r.w, 1280);
    EXPECT_EQ(r.h, 960);
    EXPECT_EQ(r.y, 32);
    const ViewRect wide = shapeRect(1920, 1080, true);
    // Square pixels make the shape 320:200, so the height limits it: 1080 x 1.6 = 1728.
    EXPECT_EQ(wide.w, 1728);
    EXPECT_EQ(wide.h, 1080);
    // The height matches the factors above: 3 across goes with 4 down, hence 4 x 200.
    EXPECT_EQ(windowHeightFor(3, false), 800);
    EXPECT_EQ(windowHeightFor(5, false), 1200);
    EXPECT_EQ(windowHeightFor(3, true), 600);
}

}  // namespace
}  // namespace sevantik
