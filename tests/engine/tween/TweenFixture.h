#pragma once
// A world stepped in exact binary steps, so tween ends land on frame boundaries.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TestWorld.h"

namespace loo::test {

constexpr float kStep = 1.0f / 32.0f;

class TweenTest : public ::testing::Test {
protected:
    World world;

    Transform* Make(const char* name = "o", Vec3 at = {}) {
        Transform* t = world.CreateObject(name)->transform();
        t->SetPosition(at);
        return t;
    }
    void Run(float seconds) { RunFrames(world, int(seconds / kStep + 0.5f), kStep); }
};

inline void ExpectVec(Vec3 got, Vec3 want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

}  // namespace loo::test
