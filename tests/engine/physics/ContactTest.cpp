/*
 * Runs small scenes for a fixed number of 0.02 s frames and compares the enter and exit events
 * that each side of a contact recorded with an exact list. A test places objects through the
 * builders, attaches logs before stepping, steps, then reads the logs; a log added later would
 * miss what happened before it. Lists are compared whole, so a missing, doubled or misordered
 * event fails just like a wrong one. Several tests change the scene in mid-contact, by switching
 * off, destroying, mirroring or teleporting, and some do so from inside a callback through the
 * log's `then`.
 */
#include "tests/engine/physics/PhysicsScene.h"

namespace loo::test {
namespace {

using S = std::vector<std::string>;

// Kept apart from the gtest fixture so that one test can build several, each with its own world.
// Both pointers stay null until MakeUnit or the test itself fills them.
struct UnitScene : Scene {
    GameObject* unit = nullptr;
    ContactLog* unitLog = nullptr;

    // A unit on the ground at x = 0, walking right at 4 units per second once started.
    void MakeUnit(float speed = 0) {
        Ground(0);
        // 0.515 is half the height plus the smallest resting gap of 0.015, so the unit starts at
        // rest height and has no fall to finish first.
        unit = Box("Unit", {0, 0.515f}, {1, 1}, RigidbodyType2D::Dynamic);
        unit->AddComponent<Walker>()->speed = speed;
        unitLog = Log(unit);
    }
};

struct Contacts : ::testing::Test, UnitScene {};

TEST_F(Contacts, WalkingThroughATriggerAreaThenIntoAWall) {
    MakeUnit(4);
    // The area spans x 2.5 to 3.5 and the unit is 0.5 wide on each side, so they overlap while the
    // unit's x is between 2 and 4, roughly steps 25 to 50 at 0.08 units a step.
    GameObject* area = Box("Area", {3, 1}, {1, 2}, std::nullopt, true);
    GameObject* wall = Box("Wall", {8, 2}, {1, 4});
    ContactLog* areaLog = Log(area);
    ContactLog* wallLog = Log(wall);
    Steps(150);  // 3 s: far enough to reach the wall and push against it

    EXPECT_EQ(unitLog->With("Area"), (S{"trigger-enter:Area", "trigger-exit:Area"}));
    EXPECT_EQ(areaLog->events, (S{"trigger-enter:Unit", "trigger-exit:Unit"}));
    EXPECT_EQ(unitLog->With("Wall"), (S{"collision-enter:Wall"}));
    EXPECT_EQ(wallLog->events, (S{"collision-enter:Unit"}));
    EXPECT_EQ(unitLog->With("Ground"), (S{"collision-enter:Ground"})) << "turning nothing, walking on";
    // RestsAt is used sideways here. The wall's left face is at 8 - 0.5 = 7.5, so 7.5 minus the
    // unit's x is its distance from that face, which must be half a width plus the skin gap: x
    // ends between 6.98 and 6.985.
    EXPECT_TRUE(RestsAt(7.5f - Pos(unit).x, 0.5f)) << "stopped by the wall";

    // Seen from each side: the other party, the receiver's own collider, the
    // normal pointing at the receiver.
    const Collision2D& u = unitLog->lastEnter;
    // The last enter is the wall's because only collision enters overwrite it: the ground's came
    // earlier, and the area's trigger events leave it alone.
    EXPECT_EQ(u.gameObject, wall);
    EXPECT_EQ(u.collider, wall->GetComponent<Collider2D>());
    EXPECT_EQ(u.otherCollider, unit->GetComponent<Collider2D>());
    // The wall was built without a body type, so it has a collider but no Rigidbody2D to report.
    EXPECT_EQ(u.rigidbody, nullptr);
    EXPECT_EQ(u.otherRigidbody, Body(unit));
    // An assert rather than an expectation, because the normal read below needs at least one
    // contact point.
    ASSERT_GT(u.contactCount, 0);
    EXPECT_NEAR(u.normal().x, -1, 1e-4f);
    EXPECT_NEAR(u.relativeVelocity.x, -4, 1e-3f) << "the wall's velocity minus the unit's";
    const Collision2D& w = wallLog->lastEnter;
    EXPECT_EQ(w.gameObject, unit);
    EXPECT_NEAR(w.normal().x, 1, 1e-4f);
    EXPECT_NEAR(w.relativeVelocity.x, 4, 1e-3f);
}

TEST_F(Contacts, DroppedBoxLandsWithTwoContactPointsAndComesToRest) {
    Ground(0);
    GameObject* box = Box("Box", {0, 4}, {1, 1}, RigidbodyType2D::Dynamic);
    ContactLog* log = Log(box);
    // Falling from 4 to about 0.5 takes some 0.84 s, or 42 steps, and ends near 8.3 units per
    // second. The remaining steps give the box over a second to settle and fall asleep.
    Steps(100);
    EXPECT_EQ(log->events, (S{"collision-enter:Ground"}));
    // Box froze the rotation, so the bottom face lands flat and touches at both ends.
    EXPECT_EQ(log->lastEnter.contactCount, 2);
    EXPECT_NEAR(log->lastEnter.normal().y, 1, 1e-4f);
    EXPECT_GT(log->lastEnter.relativeVelocity.y, 5) << "it was falling onto the ground";
    // Box2D keeps two polygon skins minus the slop between resting boxes.
    EXPECT_TRUE(RestsAt(Pos(box).y, 0.5f));
    EXPECT_TRUE(Body(box)->IsSleeping());
}

// However a collider leaves the simulation mid-contact, the other side hears the
// exit exactly once, while the leaving collider still exists; a side that is
// switched off or destroyed hears nothing more.
TEST_F(Contacts, LeavingMidContactEndsTheContactOnce) {
    struct Case {
        const char* what;
        std::function<void(UnitScene&)> leave;
        // Empty where the unit's log is switched off or destroyed along with its object. Cases
        // that take away only the collider or the body leave the log listening, so it must hear
        // the exit.
        S unitHears;  // after the enter
    } cases[] = {
        {"object switched off", [](UnitScene& t) { t.unit->SetActive(false); }, {}},
        {"parent switched off", [](UnitScene& t) { t.world.FindByPath("Holder")->SetActive(false); }, {}},
        {"object destroyed", [](UnitScene& t) { t.world.Destroy(t.unit); }, {}},
        {"object destroyed at once", [](UnitScene& t) { t.world.DestroyImmediate(t.unit); }, {}},
        {"collider switched off",
         [](UnitScene& t) { t.unit->GetComponent<Collider2D>()->SetEnabled(false); },
         {"trigger-exit:Area"}},
        {"collider destroyed",
         [](UnitScene& t) { t.world.Destroy(t.unit->GetComponent<Collider2D>()); },
         {"trigger-exit:Area"}},
        {"body no longer simulated",
         [](UnitScene& t) { Body(t.unit)->SetSimulated(false); },
         {"trigger-exit:Area"}},
        {"body removed: the collider turns static, which no static area notices",
         [](UnitScene& t) { t.world.Destroy(Body(t.unit)); },
         {"trigger-exit:Area"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh world of its own, so nothing one case destroys can affect the
        // next; the fixture's world is not used.
        UnitScene t;
        GameObject* holder = t.world.CreateObject("Holder");
        t.unit = t.Box("Unit", {0, 0}, {1, 1}, RigidbodyType2D::Dynamic);
        t.unit->transform()->SetParent(holder->transform());
        // Without gravity the unit hangs inside the area, so nothing but `leave` can end the
        // contact.
        Body(t.unit)->gravityScale = 0;
        GameObject* area = t.Box("Area", {0, 0}, {3, 3}, std::nullopt, true);
        ContactLog* areaLog = t.Log(area);
        t.unitLog = t.Log(t.unit);
        t.Steps(2);
        // Both sides must have entered before the case runs, otherwise the exit checks below would
        // be testing a contact that never began.
        ASSERT_EQ(areaLog->events, (S{"trigger-enter:Unit"}));
        ASSERT_EQ(t.unitLog->events, (S{"trigger-enter:Area"}));
        // Some cases destroy this log, which would leave t.unitLog dangling. The Ref turns false
        // instead, and the unit's side is then not checked.
        Ref<ContactLog> unitHeard(t.unitLog);

        c.leave(t);
        // Destroy takes effect at the end of a frame, so its exit needs a step to arrive; the
        // further steps would expose a second exit.
        t.Steps(3);
        EXPECT_EQ(areaLog->events, (S{"trigger-enter:Unit", "trigger-exit:Unit"}));
        if (unitHeard) {
            S want{"trigger-enter:Area"};
            want.insert(want.end(), c.unitHears.begin(), c.unitHears.end());
            EXPECT_EQ(unitHeard->events, want);
        }
        EXPECT_EQ(t.physics().TouchingPairs(), 0);
    }
}

TEST_F(Contacts, SwitchedBackOnTheContactBeginsAgain) {
    // Speed 0 keeps the unit in place inside the area, so only SetActive begins and ends contacts.
    MakeUnit();
    GameObject* area = Box("Area", {0, 1}, {3, 3}, std::nullopt, true);
    ContactLog* areaLog = Log(area);
    Steps(2);
    unit->SetActive(false);
    Steps(2);
    unit->SetActive(true);
    Steps(2);
    EXPECT_EQ(areaLog->events, (S{"trigger-enter:Unit", "trigger-exit:Unit", "trigger-enter:Unit"}));
    EXPECT_EQ(unitLog->With("Ground"), (S{"collision-enter:Ground", "collision-enter:Ground"}))
        << "switched off, it heard no exit";
}

TEST_F(Contacts, DestroyedComponentsHearNothing) {
    MakeUnit(4);
    GameObject* area = Box("Area", {3, 1}, {1, 2}, std::nullopt, true);
    ContactLog* first = Log(area);
    ContactLog* second = Log(area);
    // The callback below runs again on the exit, about 25 steps after the second log is gone.
    // Going through the Ref keeps it from using the dangling `second`.
    Ref<ContactLog> secondRef(second);
    // The first to hear the unit destroys the second.
    first->then = [&](const std::string&) { world.Destroy(secondRef.Get()); };
    Steps(60);
    EXPECT_EQ(first->events, (S{"trigger-enter:Unit", "trigger-exit:Unit"}));
    EXPECT_FALSE(secondRef) << "gone at the end of that frame";
}

TEST_F(Contacts, AContactEndedFromItsOwnEnterEndsAfterEveryoneHeardTheEnter) {
    MakeUnit(4);
    GameObject* area = Box("Area", {3, 1}, {1, 2}, std::nullopt, true);
    ContactLog* areaLog = Log(area);
    // This log has no callback. As a bystander it shows that the exit waits until listeners not
    // involved in switching off have heard the enter too.
    ContactLog* areaLog2 = Log(area);
    // Whichever side hears the enter first switches the area's collider off.
    auto off = [&](const std::string& e) {
        // The prefix leaves out the unit's collision-enter with the ground, which would switch the
        // area off before it was ever reached, and the exit that this very call causes.
        if (e.starts_with("trigger-enter")) area->GetComponent<Collider2D>()->SetEnabled(false);
    };
    areaLog->then = off;
    unitLog->then = off;
    Steps(60);
    // Everyone hears the enter, then the exit: never an exit alone or first.
    EXPECT_EQ(unitLog->With("Area"), (S{"trigger-enter:Area", "trigger-exit:Area"}));
    EXPECT_EQ(areaLog->events, (S{"trigger-enter:Unit", "trigger-exit:Unit"}));
    EXPECT_EQ(areaLog2->events, (S{"trigger-enter:Unit", "trigger-exit:Unit"}));
    EXPECT_EQ(physics().TouchingPairs(), 1) << "only the unit on the ground";
}

// Box2D only pairs bodies of which one is dynamic: a kinematic platform or a
// teleported static wall never sets off a trigger area by itself.
TEST_F(Contacts, KinematicOrStaticMoversDoNotSetOffStaticAreas) {
    GameObject* area = Box("Area", {5, 0}, {2, 2}, std::nullopt, true);
    ContactLog* areaLog = Log(area);
    GameObject* platform = Box("Platform", {0, 0}, {1, 1}, RigidbodyType2D::Kinematic);
    // Over 65 steps, 1.3 s, this carries the platform to x = 13, right across the area's span of 4
    // to 6.
    Body(platform)->SetVelocity({10, 0});
    GameObject* wall = Box("Wall", {0, 3});
    Steps(5);
    // Teleports the wall into the middle of the area, where it stays and covers x 4.5 to 5.5. The
    // ball dropped later reaches only to 4.4 and so falls past it.
    wall->transform()->SetPosition({5, 0, 0});
    Steps(60);
    EXPECT_GT(Pos(platform).x, 10) << "it went right through";
    EXPECT_TRUE(areaLog->events.empty());

    GameObject* ball = Circle("Ball", {4.2f, 3}, 0.2f, RigidbodyType2D::Dynamic);  // clear of the wall
    Log(ball);
    // There is no floor: in 1.2 s the ball falls about 7 units, enough to pass below the area's
    // lower edge at y = -1 and cause the exit.
    Steps(60);
    EXPECT_EQ(areaLog->With("Ball"), (S{"trigger-enter:Ball", "trigger-exit:Ball"})) << "a dynamic one does";
}

TEST_F(Contacts, TurningRoundKeepsContactsOpen) {
    MakeUnit();
    // Off centre, so that each flip really shifts the shape, by 0.2, instead of giving back the
    // same box.
    unit->GetComponent<BoxCollider2D>()->offset = {0.1f, 0};
    GameObject* area = Box("Area", {0, 1}, {3, 3}, std::nullopt, true);
    ContactLog* areaLog = Log(area);
    Steps(5);
    for (int i = 0; i < 10; ++i) {
        // i = 0 leaves the scale at 1, then every pass flips it, nine times in all, ending at -1
        // with i = 9.
        unit->transform()->SetLocalScale({i % 2 ? -1.0f : 1.0f, 1, 1});
        Steps(2);
    }
    EXPECT_EQ(unitLog->With("Ground"), (S{"collision-enter:Ground"}));
    EXPECT_EQ(unitLog->With("Area"), (S{"trigger-enter:Area"}));
    EXPECT_EQ(areaLog->events, (S{"trigger-enter:Unit"}));
    // After that last flip the collider's centre is at -0.1 and its left face at -0.6. Had the
    // offset not been mirrored, the ray would hit at -0.4.
    RaycastHit2D hit = physics().Raycast({-2, 0.5f}, {1, 0}, 5);
    EXPECT_NEAR(hit.point.x, -0.5f - 0.1f, 1e-4f) << "the offset mirrors with the scale";
}

TEST_F(Contacts, LayerMatrixDecidesWhichPairsTouch) {
    GameObject* ground = Ground(0);
    ground->GetComponent<Collider2D>()->layer = 4;
    GameObject* ghost = Box("Ghost", {0, 2}, {1, 1}, RigidbodyType2D::Dynamic);
    ghost->GetComponent<Collider2D>()->layer = 3;
    // The control: this box keeps its default layer and must still land on the floor that the
    // ghost falls through.
    GameObject* solid = Box("Solid", {3, 2}, {1, 1}, RigidbodyType2D::Dynamic);
    ContactLog* ghostLog = Log(ghost);
    physics().SetLayerCollision(3, 4, false);
    EXPECT_FALSE(physics().LayersCollide(4, 3)) << "the matrix is symmetric";
    EXPECT_TRUE(physics().LayersCollide(3, 3));
    Steps(60);
    EXPECT_TRUE(ghostLog->events.empty());
    EXPECT_LT(Pos(ghost).y, -1) << "fell through";
    EXPECT_TRUE(RestsAt(Pos(solid).y, 0.5f));
}

}  // namespace
}  // namespace loo::test
