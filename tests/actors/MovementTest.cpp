// Walking, facing, the game-state gate and the mirrored levels.
#include <cmath>

#include "tests/actors/ActorScene.h"

namespace loo::test {
namespace {

using Movement = ActorTest;

// Move scales its input by a full speed of 8 after limiting it to the range -1 to 1: 5 is cut to 1
// and gives 8, while 0.5 gives 4. The sign of the result picks the facing.
TEST_F(Movement, MoveSetsTheAimSpeedAndTheFacing) {
    struct Case {
        float input;
        float aim;
        float scaleX;  // the art faces left at +1
    };
    // Clamped to one full speed; a zero input keeps the last facing.
    const Case cases[] = {{5, 8, -1}, {0.5f, 4, -1}, {-0.25f, -2, 1}, {-7, -8, 1}, {0, 0, 1}};
    // The rows share one unit and run in order. The zero row expects scale 1 because the -7 row
    // before it left the unit facing left; reordering the rows changes that expectation.
    UnitMovement* u = Unit();
    Frames(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        u->Move(c.input);
        EXPECT_FLOAT_EQ(u->m_AimSpeed, c.aim);
        EXPECT_EQ(u->transform()->localScale(), (Vec3{c.scaleX, 1, 1}));
        Frames(1);
        EXPECT_NEAR(Rig(u)->velocity().x, c.aim, 1e-4f) << "the body takes the aim speed in one step";
    }
}

TEST_F(Movement, MoveZeroStopsAtTheNextStepAndKeepsFacing) {
    UnitMovement* u = Unit();
    Frames(2);
    u->Move(1);
    Frames(10);
    float x = Feet(u).x;
    // Ten steps of 0.02 s at speed 8 cover 1.6 units, so a bound of 1 leaves slack.
    EXPECT_GT(x, -6.5f + 1.0f);
    u->Move(0);
    Frames(1);
    EXPECT_EQ(Rig(u)->velocity().x, 0);
    EXPECT_NEAR(Feet(u).x, x, 1e-4f);
    EXPECT_EQ(u->transform()->localScale().x, -1) << "still facing right";
}

TEST_F(Movement, MirroredLevelSwapsLeftAndRight) {
    Level(true);
    UnitMovement* u = Unit();
    Frames(2);
    u->Move(1);
    EXPECT_EQ(u->m_AimSpeed, -8);
    EXPECT_EQ(u->transform()->localScale().x, 1) << "faces left";
    Frames(10);
    EXPECT_LT(Feet(u).x, -6.5f - 1.0f);

    // The same unit is used after the level is swapped, so the mirroring has to be looked up when
    // Move is called and not kept from the start.
    Level(false);
    u->Move(1);
    EXPECT_EQ(u->m_AimSpeed, 8);
}

TEST_F(Movement, OutsideGameMoveStopsAndJumpIsIgnored) {
    UnitMovement* u = Unit();
    Frames(2);
    // Gives the unit an aim speed of 8 first, so the first pass shows that Move outside the game
    // clears a speed already set. In the later passes it is already 0.
    u->Move(1);
    for (EGameState s : {EGameState::None, EGameState::Menu, EGameState::GameOver}) {
        SCOPED_TRACE(int(s));
        SetState(s);
        u->Move(1);
        EXPECT_EQ(u->m_AimSpeed, 0);
        u->Jump();
        EXPECT_EQ(u->m_CurrentJumpCount, 0);
        Frames(1);
        EXPECT_EQ(Rig(u)->velocity().x, 0);
        EXPECT_LE(Rig(u)->velocity().y, 0.01f);
    }
}

TEST_F(Movement, WithoutControlTheLastAimSpeedStays) {
    UnitMovement* u = Unit();
    Frames(2);
    u->Move(-1);
    u->canControl = false;
    u->Move(1);
    u->Move(0);
    EXPECT_EQ(u->m_AimSpeed, -8) << "keeps walking left";
    EXPECT_EQ(u->transform()->localScale().x, 1);
    // Move in the Menu state would zero the aim speed if it got as far as the state check. The -8
    // that remains shows that the call returned earlier.
    SetState(EGameState::Menu);
    u->Move(1);
    EXPECT_EQ(u->m_AimSpeed, -8) << "the control switch is checked before the game state";
    SetState(EGameState::Game);
    u->Jump();
    EXPECT_EQ(u->m_CurrentJumpCount, 0);
    Frames(5);
    EXPECT_NEAR(Rig(u)->velocity().x, -8, 1e-4f);
}

// m_Moving fires every frame with "walking on the ground".
TEST_F(Movement, MovingEventFollowsWalkingOnTheGround) {
    UnitMovement* u = Unit();
    std::vector<bool> seen;
    u->m_Moving.AddListener(nullptr, "rec", [&](bool v) { seen.push_back(v); });
    Frames(5);
    struct Case {
        const char* what;
        std::function<void()> setup;
        bool moving;
    };
    const Case cases[] = {
        {"standing", [&] { u->Move(0); }, false},
        {"walking", [&] { u->Move(1); }, true},
        {"barely walking", [&] { u->Move(0.1f / 8); }, false},
        {"in the air",
         [&] {
             u->Move(1);
             u->Jump();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The ground rays reach below the feet, so a falling unit can count as grounded before it
        // lands. The speed test waits for the real landing.
        FramesUntil([&] { return u->m_IsGrounded && std::fabs(u->SpeedY()) < 0.01f; });
        c.setup();
        // Three frames let the new state settle. For the jump they also lift the feet about 0.9
        // units, beyond the 0.5 reach of the ground rays, so the unit no longer counts as
        // grounded.
        Frames(3);
        seen.clear();
        Frames(1);
        ASSERT_EQ(seen.size(), 1u) << "once a frame";
        EXPECT_EQ(seen[0], c.moving);
    }
}

}  // namespace
}  // namespace loo::test
