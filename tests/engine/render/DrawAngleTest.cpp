#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/DrawAngle.h"

namespace loo {
namespace {

// A child turning under a mirrored parent turns the other way on screen, as the
// matrix of the chain says; its own world rotation does not know the mirror.
TEST(DrawAngle, FollowsTheChainIncludingMirroredParents) {
    World w;
    GameObject* parent = w.CreateObject("p");
    GameObject* child = w.CreateObject("c", parent->transform());
    struct Case {
        float parentScaleX, parentAngle, childAngle, want;
    } cases[] = {
        {1, 0, 30, 30},
        {1, 45, 30, 75},
        {-1, 0, 30, -30},  // a unit facing left spins the other way
        {-1, 20, 30, -10},
    };
    for (auto& c : cases) {
        parent->transform()->SetLocalScale({c.parentScaleX, 1, 1});
        parent->transform()->SetLocalEulerAngles({0, 0, c.parentAngle});
        child->transform()->SetLocalEulerAngles({0, 0, c.childAngle});
        bool flipped = child->transform()->lossyScale().x < 0;
        float got = DrawAngleDegrees(child->transform(), flipped);
        float diff = std::remainder(got - c.want, 360.0f);
        EXPECT_NEAR(diff, 0, 1e-3) << c.parentScaleX << " " << c.parentAngle << " " << c.childAngle << " got " << got;
    }
}

}  // namespace
}  // namespace loo
