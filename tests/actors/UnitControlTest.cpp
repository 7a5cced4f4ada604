// The player's keys, mouse and gamepad, and the jump heights they give.
#include <algorithm>
#include <set>

#include "tests/actors/ActorScene.h"

namespace loo::test {
namespace {

constexpr float kFrame = 1.0f / 30;

struct UnitControl : ActorTest {
    UnitMovement* u = nullptr;
    std::set<std::string> held;

    void SetUp() override {
        u = Unit();
        Frames(3, kFrame);
    }
    // Presses and releases so that exactly `keys` are held in the next frame.
    void Hold(std::set<std::string> keys) {
        for (auto& k : held)
            if (!keys.count(k)) input().InjectKey(k, false);
        for (auto& k : keys)
            if (!held.count(k)) input().InjectKey(k, true);
        held = std::move(keys);
    }
    float Apex(const std::function<void(int frame)>& drive) {
        float start = Feet(u).y, top = start;
        for (int f = 0; f < 40; ++f) {
            drive(f);
            world.Frame(kFrame);
            top = std::max(top, Feet(u).y);
        }
        return top - start;
    }
};

TEST_F(UnitControl, TheDirectionPressedLastWins) {
    struct Row {
        std::set<std::string> keys;
        float direction;
    };
    const Row rows[] = {
        {{"Left"}, -1},
        {{"Left", "Right"}, 1},  // right pressed later
        {{"Left"}, 0},           // right let go: compared with its time of the frame before...
        {{"Left"}, -1},          // ...so left again one frame later
        {{}, 0},
        {{"A", "D"}, -1},  // both in one frame: left for that frame...
        {{"A", "D"}, 0},   // ...then standing still while both are held
        {{"D"}, 1},
        {{"D", "Left"}, -1},
        {{"D", "Left", "A"}, -1},
        {{"D", "A"}, -1},  // one of the left keys still held
        {{"D"}, 1},
        {{}, 0},
    };
    int i = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(i++);
        Hold(r.keys);
        world.Frame(kFrame);
        EXPECT_EQ(u->m_AimSpeed, r.direction * 8);
    }
    EXPECT_EQ(u->prevLTime, -1);
    EXPECT_EQ(u->prevRTime, -1);
}

TEST_F(UnitControl, HeldJumpReachesTheDesignedApexAndATapIsLower) {
    // level-conventions: with the jump held, about 2.6 units with the 0.02 s step
    // (2.75 in the continuous ideal).
    float heldApex = Apex([&](int f) {
        if (f == 0) Hold({"Space"});
        if (f == 25) Hold({});
    });
    EXPECT_NEAR(heldApex, 2.6f, 0.12f);

    FramesUntil([&] { return u->m_CurrentJumpCount == 0; }, 100, kFrame);
    // Released one frame later: rising at scale 6 for 1/30 s, then at 12:
    // 18t - 6g t^2/2 + (18 - 6g t)^2 / (2 * 12g) = 1.66 in the continuous ideal.
    float tapApex = Apex([&](int f) {
        if (f == 0) Hold({"W"});
        if (f == 1) Hold({});
    });
    EXPECT_NEAR(tapApex, 1.66f, 0.15f);
}

TEST_F(UnitControl, AFullJumpAtFullSpeedCoversAboutFourUnits) {
    FramesUntil([&] { return u->m_IsGrounded && std::fabs(u->SpeedY()) < 0.01f; }, 100, kFrame);
    Hold({"Right", "Up"});
    world.Frame(kFrame);
    float x0 = Feet(u).x;
    double t0 = world.time().time;
    world.Frame(kFrame);
    FramesUntil([&] { return u->m_IsGrounded && u->SpeedY() <= 0.01f; }, 100, kFrame);
    EXPECT_NEAR(Feet(u).x - x0, 4.2f, 0.35f);
    EXPECT_NEAR(world.time().time - t0, 0.52, 0.07);
}

TEST_F(UnitControl, MouseRightButtonAndGamepadPlayLikeTheKeys) {
    input().InjectMouseButton(kMouseRight, true);
    world.Frame(kFrame);
    EXPECT_EQ(u->m_CurrentJumpCount, 1);
    EXPECT_EQ(Rig(u)->gravityScale, 6);
    input().InjectMouseButton(kMouseRight, false);
    world.Frame(kFrame);
    EXPECT_EQ(Rig(u)->gravityScale, 12) << "letting go cuts the jump";
    FramesUntil([&] { return u->m_CurrentJumpCount == 0; }, 100, kFrame);

    input().InjectPadAxis(-1);
    world.Frame(kFrame);
    EXPECT_EQ(u->m_AimSpeed, -8);
    input().InjectPadButton(PadButton::Jump, true);
    world.Frame(kFrame);
    EXPECT_EQ(u->m_CurrentJumpCount, 1);
    input().InjectPadButton(PadButton::Jump, false);
    input().InjectPadAxis(0);
    world.Frame(kFrame);
    EXPECT_EQ(u->m_AimSpeed, 0);
    EXPECT_EQ(Rig(u)->gravityScale, 12);
}

TEST_F(UnitControl, AnNpcUnitIgnoresTheKeys) {
    u->isNpc = true;
    u->Move(1);
    Hold({"Left", "Space"});
    world.Frame(kFrame);
    EXPECT_EQ(u->m_AimSpeed, 8);
    EXPECT_EQ(u->m_CurrentJumpCount, 0);
}

}  // namespace
}  // namespace loo::test
