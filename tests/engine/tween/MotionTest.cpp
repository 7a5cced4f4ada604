/*
 * Checks where tweens take their targets: moves, jumps, rotations, scale and plain values, sampled
 * at chosen times and at the end. Most tests use linear ease so that the expected midpoints follow
 * from simple fractions. Tests with parents tell world values from local ones. Two helpers look at
 * the whole path and not just its end: one counts the tops of a height curve, the other adds up
 * the angle turned frame by frame.
 */
#include <cmath>

#include "engine/core/GameObject.h"
#include "tests/engine/tween/TweenFixture.h"

namespace loo::test {
namespace {

using Motion = TweenTest;

TEST_F(Motion, DefaultEaseIsOutQuadAndTheEndIsExact) {
    // Values where start + (end - start) * 1 misses the end in float.
    Transform* t = Make("o", {0.7f, -0.3f, 1.1f});
    DOMove(t, {0.1f, 1.1f, -0.3f}, 1);
    Run(0.5f);
    // OutQuad at half time is three quarters of the way.
    ExpectVec(t->position(), {0.7f - 0.6f * 0.75f, -0.3f + 1.4f * 0.75f, 1.1f - 1.4f * 0.75f});
    Run(0.5f);
    EXPECT_EQ(t->position(), Vec3(0.1f, 1.1f, -0.3f));
}

TEST_F(Motion, WorldAndLocalMovesUnderAMovedParent) {
    Transform* parent = Make("p", {10, 0, 0});
    Transform* a = world.CreateObject("a", parent)->transform();
    Transform* b = world.CreateObject("b", parent)->transform();
    DOMove(a, {1, 2, 0}, 0.5f);
    DOLocalMove(b, {1, 2, 0}, 0.5f);
    Run(0.5f);
    ExpectVec(a->position(), {1, 2, 0});
    ExpectVec(b->localPosition(), {1, 2, 0});
    // The parent's 10 is added to the local 1, while a ended at world x = 1 under the same parent.
    ExpectVec(b->position(), {11, 2, 0});
}

TEST_F(Motion, SingleAxisMovesLeaveTheOtherAxesToOthers) {
    Transform* t = Make("o", {0, 0, 5});
    DOMoveY(t, 4, 1).SetEase(Ease::Linear);
    DOMoveX(t, -2, 0.5f).SetEase(Ease::Linear);
    Run(0.5f);
    // The x tween has finished and the y tween is half way. Each must write its own axis only, or
    // one would undo the other's progress.
    ExpectVec(t->position(), {-2, 2, 5});
    Run(0.5f);
    ExpectVec(t->position(), {-2, 4, 5});

    Transform* parent = Make("p", {3, 3, 0});
    Transform* c = world.CreateObject("c", parent)->transform();
    c->SetLocalPosition({1, 1, 0});
    DOLocalMoveY(c, -1, 0.25f);
    DOLocalMoveX(c, 2, 0.25f);
    Run(0.25f);
    // In world space this is (5, 2, 0), so tweens that mixed up the two spaces would miss it.
    ExpectVec(c->localPosition(), {2, -1, 0});
}

// Counts the tops of the arcs in a sampled height curve.
int Peaks(const std::vector<float>& ys) {
    int n = 0;
    for (size_t i = 1; i + 1 < ys.size(); ++i)
        if (ys[i] > ys[i - 1] && ys[i] >= ys[i + 1]) ++n;
    return n;
}

TEST_F(Motion, JumpArcsPerHopAndLandsExactly) {
    struct Case {
        int hops;
        Ease ease;
    } cases[] = {{1, Ease::Linear}, {2, Ease::Linear}, {3, Ease::Linear}, {2, kDefaultEase}};
    for (auto c : cases) {
        SCOPED_TRACE(c.hops);
        Transform* t = Make("j", {1, 2, 0});
        const Vec3 to{5, 2, 0};
        const float power = 1.5f, dur = 1.5f;
        DOJump(t, to, power, c.hops, dur).SetEase(c.ease);
        // Begins with the height before the first frame, so an early top has a neighbour to its
        // left.
        std::vector<float> ys{t->position().y};
        float top = 0;
        int mids = 0;
        int frames = int(dur / kStep);
        for (int f = 1; f <= frames; ++f) {
            world.Frame(kStep);
            float y = t->position().y;
            ys.push_back(y);
            top = std::max(top, y);
            // Mid-hop: the arc is at its full height above the straight line.
            float raw = f * kStep / dur;
            // Hops done so far, with the fraction telling how far the current one is. For 2 hops,
            // frame 12 of 48 gives 0.5, the top of the first. It is based on raw time for the
            // eased case too, so the ease must not shift the arcs.
            float u = raw * c.hops;
            if (std::fabs(u - std::floor(u) - 0.5f) < 1e-4f) {
                ++mids;
                EXPECT_NEAR(y, 2 + power, 1e-4f);
            }
        }
        // Makes sure the check inside the loop really ran once per hop.
        EXPECT_EQ(mids, c.hops);
        EXPECT_EQ(Peaks(ys), c.hops);
        EXPECT_NEAR(top, 2 + power, 0.02f);
        EXPECT_EQ(t->position(), to);
    }
}

TEST_F(Motion, JumpHeightRidesOnTheLineBetweenDifferentHeights) {
    Transform* t = Make("j", {0, 0, 0});
    DOJump(t, {4, 2, 0}, 1, 1, 1).SetEase(Ease::Linear);
    Run(0.5f);
    // Half way along the line y is 1, and the arc adds its full height of 1.
    ExpectVec(t->position(), {2, 1 + 1, 0});
    Run(0.5f);
    EXPECT_EQ(t->position(), Vec3(4, 2, 0));
}

// Follows a rotation about z frame by frame and adds up how far it really turned.
float TurnedZ(World& w, Transform* t, float seconds, bool local) {
    auto z = [&] { return local ? t->localEulerAngles().z : t->eulerAngles().z; };
    float total = 0, last = z();
    for (int f = 0; f < int(seconds / kStep + 0.5f); ++f) {
        w.Frame(kStep);
        float now = z();
        // Wraps the change into -180 to 180. From 350 to 10: -340 + 540 = 200, minus 180 gives 20.
        // Adding 540 keeps the argument of fmod positive, since fmod keeps the sign.
        float d = std::fmod(now - last + 540.0f, 360.0f) - 180.0f;  // each frame turns < 180
        total += d;
        last = now;
    }
    return total;
}

TEST_F(Motion, RotateModesShortestVersusBeyond360) {
    struct Case {
        float startZ, targetZ;
        RotateMode mode;
        // Signed total turn. Fast takes the shorter way, so 0 to 270 is -90 and 350 to 10 is 20;
        // FastBeyond360 turns the plain difference, so 30 to 720 is 690.
        float turned;
    } cases[] = {
        {0, 720, RotateMode::FastBeyond360, 720},
        {0, 720, RotateMode::Fast, 0},
        {0, 360, RotateMode::Fast, 0},
        {0, 450, RotateMode::Fast, 90},
        {0, 270, RotateMode::Fast, -90},
        {0, -90, RotateMode::FastBeyond360, -90},
        {30, 720, RotateMode::FastBeyond360, 690},
        {350, 10, RotateMode::Fast, 20},
        {0, 360, RotateMode::FastBeyond360, 360},
    };
    for (auto c : cases) {
        SCOPED_TRACE(::testing::Message() << c.startZ << " -> " << c.targetZ << " mode " << int(c.mode));
        Transform* t = Make("r");
        t->SetEulerAngles({0, 0, c.startZ});
        DORotate(t, {0, 0, c.targetZ}, 1, c.mode).SetEase(Ease::Linear);
        EXPECT_NEAR(TurnedZ(world, t, 1, false), c.turned, 0.05f);
        // Brings the target into 0 to 360; a target of -90 becomes 270.
        float endZ = std::fmod(c.targetZ + 3600, 360.0f);
        float got = t->eulerAngles().z;
        // Compares around the circle, so 359.99 and 0 count as nearly equal.
        EXPECT_NEAR(std::fmod(got - endZ + 540, 360.0f) - 180, 0, 0.05f);
    }
}

TEST_F(Motion, SpinIsHalfWayAtHalfTime) {
    Transform* t = Make("r");
    DORotate(t, {0, 0, 720}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    // A quarter of 720 degrees, or 22.5 per frame. Half way through, the object looks as it did at
    // the start, so only the summed turn shows the spin.
    EXPECT_NEAR(TurnedZ(world, t, 0.25f, false), 180, 0.05f);
    EXPECT_NEAR(TurnedZ(world, t, 0.25f, false), 180, 0.05f);
}

TEST_F(Motion, LocalRotateUnderATurnedParent) {
    Transform* parent = Make("p");
    parent->SetEulerAngles({0, 0, 90});
    Transform* a = world.CreateObject("a", parent)->transform();
    Transform* b = world.CreateObject("b", parent)->transform();
    DOLocalRotate(a, {0, 0, 45}, 0.5f);
    DORotate(b, {0, 0, 45}, 0.5f);
    Run(0.5f);
    EXPECT_NEAR(a->localEulerAngles().z, 45, 0.01f);
    // The parent's 90 plus the local 45; b was turned in world space and ends at 45 despite the
    // parent.
    EXPECT_NEAR(a->eulerAngles().z, 135, 0.01f);
    EXPECT_NEAR(b->eulerAngles().z, 45, 0.01f);
}

TEST_F(Motion, ScaleFloatAndColour) {
    Transform* t = Make();
    DOScale(t, 3.0f, 0.5f).SetEase(Ease::Linear);
    float value = 10;
    DOFloat([&] { return value; }, [&](float v) { value = v; }, 20, 0.5f).SetEase(Ease::Linear);
    Color c = Color::White();
    DOColor([&] { return c; }, [&](Color v) { c = v; }, Color::Clear(), 0.5f).SetEase(Ease::Linear);
    Run(0.25f);
    ExpectVec(t->localScale(), {2, 2, 2});
    EXPECT_NEAR(value, 15, 1e-4f);
    EXPECT_NEAR(c.r, 0.5f, 1e-4f);
    EXPECT_NEAR(c.a, 0.5f, 1e-4f);
    Run(0.25f);
    EXPECT_EQ(t->localScale(), Vec3(3, 3, 3));
    EXPECT_EQ(value, 20);
    EXPECT_EQ(c, Color::Clear());
}

TEST_F(Motion, NewerTweenOfTheSameValueWins) {
    Transform* t = Make();
    DOMove(t, {10, 0, 0}, 1);
    DOMove(t, {-10, 0, 0}, 1);
    Run(1);
    // Both tweens write the position in the same last frame, so the one made later has to write
    // last.
    EXPECT_EQ(t->position(), Vec3(-10, 0, 0));
}

}  // namespace
}  // namespace loo::test
