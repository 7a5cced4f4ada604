// The gamepad's pointer: dead zone, speed, edges, and presses only once it shows.
#include <gtest/gtest.h>

#include "engine/input/PadCursor.h"

namespace loo {
namespace {

const Vec2 kScreen{1000, 500};

TEST(PadCursor, StartsAtTheCentreOnFirstUseAndIgnoresARestingStick) {
    PadCursor c;
    EXPECT_FALSE(c.Update({0.1f, -0.15f}, false, 0.1f, kScreen).moved);  // inside the dead zone
    EXPECT_FALSE(c.active());
    auto s = c.Update({1, 0}, false, 0.0f, kScreen);
    EXPECT_TRUE(s.moved);
    EXPECT_FLOAT_EQ(c.position().x, 500);
    EXPECT_FLOAT_EQ(c.position().y, 250);
}

TEST(PadCursor, FullTiltCrossesScreenHeightsPerSecondAndStopsAtTheEdges) {
    PadCursor c;
    c.Update({0, 1}, false, 0.0f, kScreen);  // shows at the centre
    c.Update({1, 0}, false, 0.25f, kScreen);
    EXPECT_FLOAT_EQ(c.position().x, 500 + 1.2f * 500 * 0.25f);
    for (int i = 0; i < 100; ++i) c.Update({1, 1}, false, 0.1f, kScreen);
    EXPECT_FLOAT_EQ(c.position().x, 999);
    EXPECT_FLOAT_EQ(c.position().y, 499);
    EXPECT_FALSE(c.Update({1, 1}, false, 0.1f, kScreen).moved);  // pinned: nothing to send
    // Half tilt is slower than half speed: fine aim near the centre.
    PadCursor d;
    d.Update({-0.6f, 0}, false, 1.0f, kScreen);
    EXPECT_GT(d.position().x, 500 - 0.5f * 1.2f * 500);
}

TEST(PadCursor, PressAndReleaseAreReportedOnceEach) {
    PadCursor c;
    auto first = c.Update({}, true, 0.03f, kScreen);  // a press shows the cursor, then presses
    EXPECT_TRUE(first.moved);
    EXPECT_TRUE(first.pressChanged);
    EXPECT_TRUE(c.pressed());
    EXPECT_FALSE(c.Update({}, true, 0.03f, kScreen).pressChanged);
    EXPECT_TRUE(c.Update({}, false, 0.03f, kScreen).pressChanged);
    EXPECT_FALSE(c.pressed());
    // No window: nothing happens at all.
    PadCursor none;
    auto s = none.Update({1, 1}, true, 0.03f, {0, 0});
    EXPECT_FALSE(s.moved || s.pressChanged || none.active());
}

}  // namespace
}  // namespace loo
