/*
 * Checks the easing curves as plain functions of progress, with no world or tween involved. Three
 * tests walk the whole enum to check shared rules: pinned ends, symmetry and staying in range.
 * Another compares single points with known values. Curves are picked out by their enum names, so
 * a name has to match how its curve behaves.
 */
#include <gtest/gtest.h>

#include "engine/tween/Easing.h"

namespace loo {
namespace {

// Reads the values from the enum's traits, so a newly added curve is tested without being listed
// here.
std::vector<Ease> AllEases() {
    std::vector<Ease> out;
    for (auto& [name, v] : EnumTraits<Ease>::Values()) out.push_back(Ease(v));
    return out;
}

TEST(Easing, EveryCurveStartsAtZeroEndsAtOneAndIsContinuousThere) {
    // Also keeps the loop from passing on an empty list. Adding a curve means raising this count.
    ASSERT_EQ(AllEases().size(), 31u);
    for (Ease e : AllEases()) {
        SCOPED_TRACE(EnumName(e));
        EXPECT_EQ(Evaluate(e, 0), 0.0f);
        EXPECT_EQ(Evaluate(e, 1), 1.0f);
        // No jump at the pinned ends: the curve itself must come to 0 and 1.
        EXPECT_NEAR(Evaluate(e, 1e-5f), 0.0f, 0.01f);
        EXPECT_NEAR(Evaluate(e, 1 - 1e-5f), 1.0f, 0.01f);
        // Outside [0, 1] progress is clamped.
        EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.5f), 1.0f);
    }
}

TEST(Easing, KnownMidpoints) {
    struct Case {
        Ease e;
        float t, want;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},    {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InSine, 0.5f, 0.29289f},     {Ease::OutSine, 0.5f, 0.70711f},
        {Ease::InExpo, 0.5f, 0.03125f},     {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InCirc, 0.5f, 0.13397f},     {Ease::OutCirc, 0.5f, 0.86603f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InBack, 0.5f, -0.08770f},    {Ease::OutBack, 0.5f, 1.08770f},
        {Ease::OutQuad, 0.25f, 0.4375f},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(EnumName(c.e));
        // The wanted values are rounded to five decimals, hence the tolerance. OutQuad at 0.25 is
        // 1 - 0.75 * 0.75 = 0.4375.
        EXPECT_NEAR(Evaluate(c.e, c.t), c.want, 1e-4f);
    }
}

TEST(Easing, InOutCurvesAreSymmetricAboutTheMiddle) {
    for (Ease e : AllEases()) {
        // Skips names that do not begin with InOut; rfind with position 0 can match only at the
        // front.
        if (EnumName(e).rfind("InOut", 0) != 0) continue;
        SCOPED_TRACE(EnumName(e));
        EXPECT_NEAR(Evaluate(e, 0.5f), 0.5f, 1e-4f);
        // Compares points of the lower half with their mirror images, such as 0.1 with 0.9.
        for (float t : {0.1f, 0.3f, 0.45f}) EXPECT_NEAR(Evaluate(e, t), 1 - Evaluate(e, 1 - t), 1e-4f);
    }
}

TEST(Easing, OvershootingCurvesLeaveTheRangeOthersDoNot) {
    auto leaves = [](Ease e) {
        // Samples 0.005 to 0.995 and leaves out the pinned ends.
        for (int i = 1; i < 200; ++i) {
            float v = Evaluate(e, float(i) / 200);
            if (v < -1e-6f || v > 1 + 1e-6f) return true;
        }
        return false;
    };
    for (Ease e : AllEases()) {
        std::string n = EnumName(e);
        bool overshoots = n.find("Back") != std::string::npos || n.find("Elastic") != std::string::npos;
        // Works both ways: a Back or Elastic curve that stays inside the range fails too.
        EXPECT_EQ(leaves(e), overshoots) << n;
    }
}

}  // namespace
}  // namespace loo
