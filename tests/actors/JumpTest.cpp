// Jumps: the counter, the ground rays, the refill guard, split gravity, the clamp.
#include <algorithm>
#include <cmath>

#include "tests/actors/ActorScene.h"

namespace loo::test {
namespace {

using Jumping = ActorTest;

// Records the body's velocity in the physics step after the movement wrote it
// (it is made after the movement, so its FixedUpdate runs later).
class VelocityProbe : public Behaviour {
    LOO_COMPONENT(VelocityProbe, Behaviour)
public:
    std::vector<Vec2> seen;
    void FixedUpdate() override { seen.push_back(GetComponent<Rigidbody2D>()->velocity()); }
};
LOO_REGISTER(VelocityProbe)

TEST_F(Jumping, SingleJumpOncePerLanding) {
    UnitMovement* u = Unit();
    Frames(5);
    u->Jump();
    EXPECT_EQ(u->m_CurrentJumpCount, 1);
    EXPECT_EQ(Rig(u)->velocity().y, 18);
    EXPECT_EQ(Rig(u)->gravityScale, 6);
    Frames(10);
    u->Jump();
    EXPECT_EQ(u->m_CurrentJumpCount, 1) << "refused in the air";
    EXPECT_LT(Rig(u)->velocity().y, 18);
    FramesUntil([&] { return u->m_IsGrounded && u->m_CurrentJumpCount == 0; });
    EXPECT_NEAR(Feet(u).y, kFloorTop, 0.03f);
    u->Jump();
    EXPECT_EQ(u->m_CurrentJumpCount, 1) << "landed: accepted again";
}

TEST_F(Jumping, DoubleJumpResetsTheFallAndTheLightGravity) {
    UnitMovement* u = Unit();
    u->m_JumpCount = 2;
    int jumps = 0;
    u->m_OnJump.AddListener(nullptr, "count", [&] { ++jumps; });
    Frames(5);
    u->Jump();
    FramesUntil([&] { return u->SpeedY() < -3; });
    EXPECT_EQ(Rig(u)->gravityScale, 12) << "heavy gravity from the top down";
    u->Jump();
    EXPECT_EQ(u->m_CurrentJumpCount, 2);
    EXPECT_EQ(Rig(u)->velocity().y, 18) << "the fall is cancelled";
    EXPECT_EQ(Rig(u)->gravityScale, 6);
    Frames(3);
    u->Jump();
    EXPECT_EQ(u->m_CurrentJumpCount, 2) << "a third is refused";
    EXPECT_EQ(jumps, 2);
}

TEST_F(Jumping, WalkingOffALedgeGivesNoAirJump) {
    floor->SetActive(false);
    Platform("Ledge", -10, -5, kFloorTop);
    Platform("Below", -30, 30, kFloorTop - 6);
    UnitMovement* u = Unit({-5.6f, kFloorTop});
    u->m_JumpCount = 2;
    Frames(3);
    u->Move(1);
    FramesUntil([&] { return !u->m_IsGrounded; });
    Frames(2);
    u->Jump();
    EXPECT_EQ(u->m_CurrentJumpCount, 0);
    EXPECT_LT(u->SpeedY(), 0);
}

// Right after take-off the rays still reach the floor; the counter must not refill.
TEST_F(Jumping, RefillWaitsATenthOfASecondAfterTakeOff) {
    UnitMovement* u = Unit();
    u->m_JumpCount = 2;
    Frames(5);
    u->Jump();
    Frames(1);
    ASSERT_TRUE(u->m_IsGrounded) << "the rays reach 0.5 below the feet";
    EXPECT_EQ(u->m_CurrentJumpCount, 1);
    u->Jump();
    EXPECT_EQ(u->m_CurrentJumpCount, 2) << "counts as the air jump";
    Frames(3);
    u->Jump();
    EXPECT_EQ(u->m_CurrentJumpCount, 2);

    // Once down and past the guard, one step refills it.
    FramesUntil([&] { return u->m_CurrentJumpCount == 0; });
    EXPECT_GT(world.time().fixedTime, double(u->m_LastJumpTime) + 0.1);
}

TEST_F(Jumping, OneRayOnTheGroundIsEnough) {
    // Rays 0.35 apart: 0.175 either side of the pivot.
    struct Case {
        const char* what;
        bool ledgeOnTheLeft;  // the ledge ends (or starts) at x = 0
        float feetX;
        bool grounded;
    };
    const Case cases[] = {
        {"both rays on the ledge", true, -0.5f, true},
        {"left ray on the ledge, right over the gap", true, 0.1f, true},
        {"left ray over the gap, right on the ledge", false, -0.1f, true},
        {"both rays over the gap", true, 0.25f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ActorScene s;
        s.floor->SetActive(false);
        if (c.ledgeOnTheLeft)
            s.Platform("Ledge", -10, 0, kFloorTop);
        else
            s.Platform("Ledge", 0, 10, kFloorTop);
        UnitMovement* u = s.Unit({c.feetX, kFloorTop + 0.02f});
        Rig(u)->bodyType = RigidbodyType2D::Kinematic;  // held in place over the edge
        s.Frames(2);
        EXPECT_EQ(u->m_IsGrounded, c.grounded);
    }
}

TEST_F(Jumping, ARayThatMeetsOnlyOurOwnColliderIsNoGround) {
    UnitMovement* u = Character<UnitMovement>("Unit", {0, 5});
    Frames(1);
    Vec2 p = Feet(u);
    EXPECT_FALSE(u->GroundCheck({p.x, p.y + 0.5f})) << "starts inside our box, nothing below";
    Platform("Shelf", -1, 1, p.y);
    EXPECT_TRUE(u->GroundCheck({p.x, p.y + 0.5f})) << "our box, then the shelf";
    EXPECT_TRUE(u->GroundCheck({p.x + 2 - 1.5f, p.y - 0.1f})) << "only the shelf";
}

TEST_F(Jumping, VerticalSpeedIsClampedBothWays) {
    UnitMovement* u = Unit({0, 40});
    floor->SetActive(false);
    auto* probe = u->gameObject()->AddComponent<VelocityProbe>();
    Frames(1);
    Rig(u)->SetVelocity({0, 60});  // a spring
    probe->seen.clear();
    Frames(1);
    ASSERT_EQ(probe->seen.size(), 1u);
    EXPECT_EQ(probe->seen[0].y, 24);

    // A long fall: clamped at the start of every step.
    Frames(150);
    probe->seen.clear();
    float y0 = Feet(u).y;
    Frames(10);
    for (Vec2 v : probe->seen) EXPECT_EQ(v.y, -24);
    const float perStep = (24 + 9.81f * 12 * kStep) * kStep;  // the clamp, then one step of gravity
    EXPECT_NEAR(y0 - Feet(u).y, 10 * perStep, 1e-3f);
}

}  // namespace
}  // namespace loo::test
