/*
 * Checks how rigid bodies and colliders respond to forces, setters, transform moves, parenting and
 * fields set by name. Scenes come from the PhysicsScene helpers; Steps advances physics by 0.02 s
 * a step, while world.Frame runs whole game frames of 1/30 s. Setting a transform teleports a
 * body, whereas MovePosition gives it motion that carries what rests on it, and several tests
 * depend on that difference. Raycasts show where a collider really is, independently of what its
 * transform says.
 */
#include "engine/physics/ConstantForce2D.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace loo::test {
namespace {

using Bodies = PhysicsScene;
using S = std::vector<std::string>;

// Sets a field or calls an operation the way templates and the driver do.
void SetField(Component* c, const char* name, const json& v) {
    const FieldInfo* f = c->Type().FindField(name);
    // A fatal assertion returns only from this helper, so the calling test still goes on after a
    // bad name.
    ASSERT_TRUE(f && f->set) << name;
    f->set(*c, v, nullptr);
}
// An unknown name gives a null value, which then fails the caller's comparison.
json GetField(const Component* c, const char* name) {
    const FieldInfo* f = c->Type().FindField(name);
    return f ? f->get(*c) : json();
}

TEST_F(Bodies, GravityScaleScalesTheFall) {
    // Semi-implicit Euler at 50 Hz: after n steps v = g*s*n*dt, drop = g*s*dt^2*n(n+1)/2.
    for (float scale : {0.0f, 1.0f, 2.0f, 6.0f, 12.0f}) {
        SCOPED_TRACE(scale);
        // A new scene for each scale, so boxes from earlier rounds cannot get in the way.
        Scene s;
        GameObject* box = s.Box("Box", {0, 100}, {1, 1}, RigidbodyType2D::Dynamic);
        Body(box)->SetGravityScale(scale);
        // 25 steps are 0.5 s. At scale 1 the speed is 4.905 and the drop 9.81 * 0.0004 * 325 =
        // 1.275, a little more than the 1.226 of continuous motion.
        s.Steps(25);
        EXPECT_NEAR(Body(box)->velocity().y, -9.81f * scale * 0.5f, 1e-3f * (1 + scale));
        EXPECT_NEAR(Pos(box).y, 100 - 9.81f * scale * 0.0004f * 325, 1e-3f * (1 + scale));
    }
}

TEST_F(Bodies, KinematicSwitchStopsGravityAndKeepsTheVelocity) {
    GameObject* box = Box("Box", {0, 100}, {1, 1}, RigidbodyType2D::Dynamic);
    Rigidbody2D* rb = Body(box);
    Steps(10);
    Vec2 v = rb->velocity();
    rb->SetIsKinematic(true);
    EXPECT_TRUE(rb->isKinematic());
    Steps(10);
    // Exact equality holds because a kinematic body takes no gravity at all; ten dynamic steps
    // would have added about -1.96.
    EXPECT_EQ(rb->velocity(), v);
    rb->SetIsKinematic(false);
    Steps(10);
    EXPECT_LT(rb->velocity().y, v.y - 1);
}

TEST_F(Bodies, ConstantForceAgainstGravity) {
    GameObject* balloon = Circle("Balloon", {0, 0}, 0.5f, RigidbodyType2D::Dynamic);
    Rigidbody2D* rb = Body(balloon);
    rb->mass = 2;
    auto* cf = balloon->AddComponent<ConstantForce2D>();
    // Equal to the weight of mass 2, so the sum is zero and the balloon must not move at all.
    cf->force = {0, 2 * 9.81f};
    Steps(20);
    EXPECT_EQ(Pos(balloon).y, 0) << "balanced";
    // The surplus of 2 on a mass of 2 gives 1 unit/s^2, over 50 steps of 0.02 s.
    cf->force = {0, 2 * 9.81f + 2};
    Steps(50);
    EXPECT_NEAR(rb->velocity().y, 1, 1e-3f) << "1 unit/s^2 for one second";
    cf->SetEnabled(false);
    Steps(10);
    EXPECT_LT(rb->velocity().y, 0);
    // A relative force turns with the body.
    cf->SetEnabled(true);
    cf->force = {};
    cf->relativeForce = {2 * 9.81f, 0};
    // At 90 degrees the body's own +x points up, so the relative force cancels the weight again.
    // The velocity is cleared because the body was falling, and the rotation is frozen so that the
    // force keeps its direction.
    rb->SetRotation(90);
    rb->SetVelocity({});
    rb->SetFreezeRotation(true);
    Steps(10);
    EXPECT_NEAR(rb->velocity().y, 0, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 0, 1e-4f);
}

TEST_F(Bodies, ForcesAndImpulsesScaleWithMass) {
    GameObject* box = Box("Box", {0, 0}, {1, 1}, RigidbodyType2D::Dynamic);
    Rigidbody2D* rb = Body(box);
    rb->gravityScale = 0;
    rb->SetMass(2);
    rb->AddForce({10, 0});
    Steps(1);
    // 10 / 2 * 0.02 = 0.1. The second step adds nothing, because the force was used up by the
    // first.
    EXPECT_NEAR(rb->velocity().x, 0.1f, 1e-5f);
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, 0.1f, 1e-5f) << "a force lasts one step";
    // 10 / 2 = 5 is added to the 0.1 already there, without waiting for a step.
    rb->AddForce({10, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->velocity().x, 5.1f, 1e-5f) << "an impulse acts at once";
}

TEST_F(Bodies, ChildCollidersRideTheirParentsBody) {
    Ground(0);
    GameObject* parent = world.CreateObject("Parent");
    parent->transform()->SetPosition({0, 3, 0});
    // The foot sits 2 units to the side, so landing on it would tip the parent over if it could
    // turn.
    parent->AddComponent<Rigidbody2D>()->SetFreezeRotation(true);
    GameObject* foot = world.CreateObject("Foot", parent->transform());
    foot->transform()->SetLocalPosition({2, -1, 0});
    foot->AddComponent<BoxCollider2D>();
    Steps(100);
    EXPECT_EQ(physics().BodyCount(), 2) << "the ground and the parent";
    EXPECT_TRUE(RestsAt(Pos(foot).y, 0.5f)) << "resting on the child's box";
    // The parent has no collider and hangs exactly 1 above the foot, the local offset it started
    // with.
    EXPECT_EQ(Pos(parent).y, Pos(foot).y + 1);
    EXPECT_EQ(foot->GetComponent<Collider2D>()->attachedRigidbody(), Body(parent));
}

TEST_F(Bodies, CollidersFollowTheirBodyComingAndGoing) {
    Ground(0);
    GameObject* box = Box("Box", {0, 3});
    Steps(10);
    EXPECT_EQ(Pos(box).y, 3) << "static without a body";
    auto* rb = box->AddComponent<Rigidbody2D>();
    Steps(100);
    EXPECT_TRUE(RestsAt(Pos(box).y, 0.5f)) << "falls once it has one";
    EXPECT_EQ(box->GetComponent<Collider2D>()->attachedRigidbody(), rb);
    world.Destroy(rb);
    // Gives the removal time to reach the physics world before the body count is read.
    Steps(2);
    EXPECT_EQ(box->GetComponent<Collider2D>()->attachedRigidbody(), nullptr);
    EXPECT_EQ(physics().BodyCount(), 2) << "back to a static body of its own";
    // The ray comes down from above, so it meets the top face, half a unit over the centre.
    EXPECT_EQ(physics().Raycast({0, 5}, {0, -1}).point.y, Pos(box).y + 0.5f) << "where it stopped";
}

TEST_F(Bodies, ReparentedColliderMovesWithItsNewParent) {
    GameObject* a = world.CreateObject("A");
    GameObject* b = world.CreateObject("B");
    for (int i = 0; i < 5; ++i) a->transform()->SetPosition({0, 0, 0});
    for (int i = 0; i < 4; ++i) b->transform()->SetPosition({10, 0, 0});
    GameObject* box = world.CreateObject("Box", a->transform());
    box->AddComponent<BoxCollider2D>();
    EXPECT_EQ(physics().Raycast({0, 5}, {0, -1}).collider->gameObject(), box);
    // Parents moved a different number of times: the move must still be seen.
    box->transform()->SetParent(b->transform(), false);
    // The box kept its local position, so its new parent puts it at x = 10. The raycast must see
    // this with no step in between.
    EXPECT_FALSE(physics().Raycast({0, 5}, {0, -1}));
    EXPECT_EQ(physics().Raycast({10, 5}, {0, -1}).collider->gameObject(), box);
}

TEST_F(Bodies, MovedKinematicPlatformTakesItsColliderAlong) {
    GameObject* platform = Box("Platform", {0, 0}, {4, 0.5f}, RigidbodyType2D::Kinematic);
    // 0.765 is half the platform (0.25), half the box (0.5) and a gap of 0.015.
    GameObject* box = Box("Box", {-1, 0.765f}, {1, 1}, RigidbodyType2D::Dynamic);
    Steps(10);
    // A tween moves the transform once a frame.
    for (int i = 1; i <= 60; ++i) {
        platform->transform()->SetPosition({0, 0.02f * float(i), 0});
        world.Frame(1 / 30.f);
    }
    // The ray at x = 1.5 passes to the right of the box, so it hits the platform itself: centre
    // 1.2 plus half its height.
    EXPECT_NEAR(physics().Raycast({1.5f, 5}, {0, -1}).point.y, 1.2f + 0.25f, 1e-4f) << "hit at its new place";
    // Lifted along: a teleport pushes it out of the platform, a little late.
    float above = Pos(box).y - Pos(platform).y;
    // Below the starting distance of 0.765 because the box lags, but not so far that it has sunk
    // into the platform.
    EXPECT_GT(above, 0.7f);
    EXPECT_LT(above, 0.77f);
}

TEST_F(Bodies, ParentedBodyIsCarriedWithoutLosingContact) {
    // How a level carries the unit on a tweened platform: it parents the unit to it.
    GameObject* platform = Box("Platform", {0, 0}, {4, 0.5f}, RigidbodyType2D::Kinematic);
    GameObject* rider = Box("Rider", {0, 0.765f}, {1, 1}, RigidbodyType2D::Dynamic);
    ContactLog* log = Log(rider);
    Steps(10);
    // From here each platform move also shifts the rider's transform, so the rider's body has to
    // follow without breaking contact.
    rider->transform()->SetParent(platform->transform());
    for (int i = 1; i <= 60; ++i) {
        platform->transform()->SetPosition({0.1f * float(i), 0.01f * float(i), 0});
        world.Frame(1 / 30.f);
    }
    EXPECT_NEAR(Pos(rider).x - Pos(platform).x, 0, 1e-3f);
    EXPECT_NEAR(Pos(rider).y - Pos(platform).y, 0.765f, 0.02f);
    // A contact lost and found again would add an exit and a second enter to this list.
    EXPECT_EQ(log->events, (S{"collision-enter:Platform"}));
}

TEST_F(Bodies, MovePositionCarriesWhatRestsOnItButATransformJumpDoesNot) {
    GameObject* platform = Box("Platform", {0, 0}, {6, 0.5f}, RigidbodyType2D::Kinematic);
    GameObject* box = Box("Box", {-2, 0.765f}, {1, 1}, RigidbodyType2D::Dynamic);
    Steps(10);
    for (int i = 1; i <= 100; ++i) {
        // 0.02 per step is 1 unit/s, and 100 steps end at x = 2.
        Body(platform)->MovePosition({0.02f * float(i), 0});
        Steps(1);
    }
    EXPECT_EQ(Pos(platform).x, 2.0f) << "lands exactly on the target";
    EXPECT_EQ(Body(platform)->velocity(), Vec2(0, 0)) << "its own velocity is left as it was";
    // The box lags while friction brings it up to speed, so it must cover at least 1.7 of the 2
    // units.
    EXPECT_GT(Pos(box).x, -2 + 1.7f) << "friction carried it";

    Steps(50);  // let it slide to a stop
    float x = Pos(box).x;
    // Jumps back from x = 2 to x = 1 at the same pace as before. The platform then still spans -2
    // to 4, so the box stays over it.
    for (int i = 1; i <= 50; ++i) {
        platform->transform()->SetPosition({2 - 0.02f * float(i), 0, 0});
        Steps(1);
    }
    EXPECT_NEAR(Pos(box).x, x, 1e-3f) << "a teleport has no velocity to carry anything";
}

TEST_F(Bodies, ConstraintsHoldWhatTheyFreeze) {
    // The flags name the motions that must remain. Gravity acts in each case, so yMoves is false
    // only where y is frozen, and the two rows with no spin have nothing to turn them.
    struct Case {
        RigidbodyConstraints2D c;
        Vec2 velocity;
        float spin;
        bool xMoves, yMoves, turns;
    } cases[] = {
        {RigidbodyConstraints2D::None, {3, 0}, 90, true, true, true},
        {RigidbodyConstraints2D::FreezeRotation, {3, 0}, 90, true, true, false},
        {RigidbodyConstraints2D::FreezePositionX, {3, 0}, 0, false, true, false},
        {RigidbodyConstraints2D::FreezePositionY, {3, 0}, 0, true, false, false},
        {RigidbodyConstraints2D::FreezeAll, {3, 3}, 90, false, false, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(int(c.c));
        Scene s;
        GameObject* box = s.Box("Box", {0, 10}, {1, 1}, RigidbodyType2D::Dynamic);
        Rigidbody2D* rb = Body(box);
        rb->SetConstraints(c.c);
        rb->SetVelocity(c.velocity);
        rb->SetAngularVelocity(c.spin);
        s.Steps(20);
        // Compared exactly, because a frozen axis must not drift even slightly; a free one moves 3
        // * 0.4 = 1.2 in these 20 steps.
        EXPECT_EQ(Pos(box).x != 0, c.xMoves);
        EXPECT_EQ(Pos(box).y != 10, c.yMoves);
        EXPECT_EQ(rb->rotation() != 0, c.turns);
    }
}

TEST_F(Bodies, FieldsSetThroughTheRegistryTakeEffect) {
    GameObject* wall = Box("Wall", {5, 0});
    GameObject* box = Box("Box", {0, 50}, {1, 1}, RigidbodyType2D::Dynamic);
    Rigidbody2D* rb = Body(box);
    // Set before the first step, so the box never starts to fall and can still be at exactly 50
    // later.
    SetField(rb, "gravityScale", 0.0f);
    Steps(1);
    auto* collider = wall->GetComponent<BoxCollider2D>();
    SetField(collider, "size", json::array({3, 1}));
    // The wall is centred at x = 5 with half width 1.5, so its near face is at 3.5. No step runs
    // between the write and the ray.
    EXPECT_NEAR(physics().Raycast({0, 0}, {1, 0}).distance, 3.5f, 1e-4f) << "grown in place";
    SetField(collider, "isTrigger", true);
    EXPECT_FALSE(physics().Raycast({0, 0}, {1, 0})) << "now an area";
    // Uses the registered operation this time instead of the field; both routes must reach the
    // physics shape.
    collider->Type().FindOp("set_isTrigger")->call(*collider, Arg(false));
    EXPECT_TRUE(physics().Raycast({0, 0}, {1, 0}));

    SetField(rb, "velocity", json::array({0, 0}));
    Steps(5);
    EXPECT_EQ(Pos(box).y, 50);
    SetField(rb, "bodyType", "Kinematic");
    SetField(rb, "velocity", json::array({1, 0}));
    Steps(5);
    EXPECT_EQ(GetField(rb, "isKinematic"), true);
    EXPECT_EQ(GetField(rb, "velocity"), json::array({1, 0}));
    rb->Type().FindOp("set_isKinematic")->call(*rb, Arg(false));
    // The scale has been 0 since the start of the test, so without this the box would not fall
    // even as a dynamic body.
    rb->Type().FindOp("set_gravityScale")->call(*rb, Arg(1.0f));
    Steps(5);
    EXPECT_LT(rb->velocity().y, 0);
}

TEST_F(Bodies, SleepingBodiesWakeWhenMovedOrWhenTheirSupportGoes) {
    GameObject* ledge = Box("Ledge", {0, 0}, {4, 1});
    GameObject* box = Box("Box", {0, 1.015f}, {1, 1}, RigidbodyType2D::Dynamic);
    Rigidbody2D* rb = Body(box);
    StepUntil([&] { return rb->IsSleeping(); });
    rb->WakeUp();
    EXPECT_FALSE(rb->IsSleeping());
    // Put to sleep by hand, so the fall below can only come from the ledge waking it as it leaves.
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());

    ledge->transform()->SetPosition({10, 0, 0});  // the ground moves away under it
    Steps(10);
    // Ten steps of free fall drop it by about 0.22 from a centre near 1.0.
    EXPECT_LT(Pos(box).y, 0.9f);

    rb->SetPosition({10, 5});  // teleported over the ledge again
    EXPECT_EQ(rb->position(), Vec2(10, 5));
    StepUntil([&] { return rb->IsSleeping(); });
    EXPECT_TRUE(RestsAt(Pos(box).y, 1.0f));
    // The box is asleep on the ledge at this point, so a move that did not wake it would leave it
    // hanging at y = 3.
    box->transform()->SetPosition({10, 3, 0});
    Steps(5);
    EXPECT_LT(Pos(box).y, 3) << "a moved transform wakes it too";
}

// A body asleep when a step begins is skipped by the write-back only while it stays asleep:
// one that the step itself wakes (a box landing on it) and moves must show that move at once.
TEST_F(Bodies, ASleepingBodyWokenByAHitFollowsItsBodyFromThatStep) {
    Box("Ground", {0, 0}, {20, 1});
    GameObject* low = Box("Low", {0, 1.015f}, {1, 1}, RigidbodyType2D::Dynamic);
    Rigidbody2D* rb = Body(low);
    StepUntil([&] { return rb->IsSleeping(); });
    Vec2 rest = Pos(low);
    // Its underside is at 1.1, about 0.1 above the lower box, and a speed of 12 covers 0.24 in a
    // step. The hit therefore comes in the first step, which begins with the lower box asleep.
    GameObject* high = Box("High", {0.45f, 1.6f}, {1, 1}, RigidbodyType2D::Dynamic);
    Body(high)->SetVelocity({0, -12});
    float moved = 0;
    for (int i = 0; i < 20; ++i) {
        Steps(1);
        // Compares the transform with the body after each step, so a write-back that came even one
        // step late would show.
        Vec2 d = Pos(low) - rb->position();
        EXPECT_LT(std::abs(d.x) + std::abs(d.y), 1e-5f) << "step " << i;
        moved = std::max(moved, std::abs(Pos(low).y - rest.y) + std::abs(Pos(low).x - rest.x));
    }
    // Had the lower box never moved, the comparison above would pass without testing anything.
    EXPECT_GT(moved, 1e-4f) << "the hit must have moved the lower box";
}

TEST_F(Bodies, UnsimulatedBodiesStandStillAndAreNotHit) {
    GameObject* box = Box("Box", {0, 0}, {1, 1}, RigidbodyType2D::Dynamic);
    Rigidbody2D* rb = Body(box);
    rb->SetSimulated(false);
    Steps(10);
    EXPECT_EQ(Pos(box).y, 0);
    EXPECT_FALSE(physics().Raycast({-3, 0}, {1, 0}));
    // The collider has no switch of its own here; it reports the state of the body it belongs to.
    EXPECT_FALSE(box->GetComponent<Collider2D>()->IsSimulated());
    rb->SetSimulated(true);
    Steps(10);
    EXPECT_LT(Pos(box).y, 0);
    // Aimed at the box's present height, since it has been falling since the body was switched on
    // again.
    EXPECT_TRUE(physics().Raycast({-3, Pos(box).y}, {1, 0}));
}

}  // namespace
}  // namespace loo::test
