/*
 * Tests physics at the level of whole worlds: repeated runs agree to the bit, each world starts
 * with fresh settings, physics is created on demand, and presses and point queries choose by
 * depth. World lifetimes are part of what is tested, so the tests build their worlds locally
 * instead of using a fixture. PointerScene adds two overlapping boxes at different depths, and the
 * later tests press or query points on them. A smaller z is on top, and at equal z the newer
 * collider comes first.
 */
#include <cstring>

#include "engine/core/Random.h"
#include "engine/physics/ConstantForce2D.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace loo::test {
namespace {

using S = std::vector<std::string>;

// A busy little level: a ramp, a pile of boxes and balls, a walker, a floating
// balloon and a kinematic mover. Returns every body's pose after `steps`.
std::vector<float> RunBusyScene(int steps) {
    // Random is shared by all runs, so it is seeded again here; otherwise a second run would place
    // its pile differently.
    Random::Seed(42);
    Scene s;
    s.Ground(0);
    GameObject* ramp = s.Box("Ramp", {-6, 2}, {6, 0.5f});
    ramp->transform()->SetEulerAngles({0, 0, -20});
    std::vector<GameObject*> movers;
    for (int i = 0; i < 30; ++i) {
        // Braces evaluate the two draws from left to right, so x gets the first number and y the
        // second. As plain function arguments their order would be up to the compiler.
        Vec2 at{Random::Range(-8.0f, 8.0f), Random::Range(3.0f, 12.0f)};
        // Every third object, starting with i = 0, is a ball: 10 balls and 20 boxes.
        GameObject* go = i % 3 ? s.Box("B", at, {0.6f, 0.6f}, RigidbodyType2D::Dynamic)
                               : s.Circle("C", at, 0.3f, RigidbodyType2D::Dynamic);
        // Undoes the rotation freeze that Box applies, so the boxes can tumble. Circle does not
        // freeze its bodies.
        if (i % 3) Scene::Body(go)->SetFreezeRotation(false);
        go->GetComponent<Collider2D>()->bounciness = 0.3f;
        movers.push_back(go);
    }
    GameObject* unit = s.Box("Unit", {-2, 0.515f}, {1, 1}, RigidbodyType2D::Dynamic);
    unit->AddComponent<Walker>()->speed = 3;
    movers.push_back(unit);
    GameObject* balloon = s.Circle("Balloon", {4, 1}, 0.4f, RigidbodyType2D::Dynamic);
    balloon->AddComponent<ConstantForce2D>()->force = {0.5f, 12};
    movers.push_back(balloon);
    GameObject* lift = s.Box("Lift", {8, 1}, {2, 0.3f}, RigidbodyType2D::Kinematic);
    Scene::Body(lift)->SetVelocity({0, 0.5f});
    movers.push_back(lift);

    s.Steps(steps);
    std::vector<float> out;
    // Five floats for each of the 33 movers, in creation order, so the length is 165 whatever
    // `steps` is and two runs can be compared position by position.
    for (auto* go : movers) {
        Rigidbody2D* rb = Scene::Body(go);
        out.push_back(rb->position().x);
        out.push_back(rb->position().y);
        out.push_back(rb->rotation());
        out.push_back(rb->velocity().x);
        out.push_back(rb->velocity().y);
    }
    return out;
}

TEST(PhysicsWorld, SameSceneFromScratchGivesBitIdenticalPoses) {
    std::vector<float> a = RunBusyScene(300);
    std::vector<float> b = RunBusyScene(300);
    ASSERT_EQ(a.size(), b.size());
    // Compares raw bits, which is stricter than ==: that would take 0 and -0 as equal.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
    std::vector<float> early = RunBusyScene(10);
    // Guards against an empty success: if nothing moved, the comparison above would pass as well.
    EXPECT_NE(std::memcmp(a.data(), early.data(), a.size() * sizeof(float)), 0) << "the scene does move";
}

// Worlds made one after another (likely at the same address) each get fresh
// physics: nothing of an earlier world's settings or bodies is left behind.
TEST(PhysicsWorld, WorldsOneAfterAnotherDoNotShareState) {
    // Counted before the first world exists and compared after the last is gone, so an object left
    // over from any run shows.
    size_t live = Object::LiveCount();
    float fallen[3] = {};
    for (int run = 0; run < 3; ++run) {
        Scene s;
        // Must come before the first call to physics(), which would create what this line expects
        // to be absent.
        EXPECT_EQ(PhysicsWorld2D::Find(s.world), nullptr) << "made on first use only";
        EXPECT_EQ(s.physics().gravity(), Vec2(0, -9.81f));
        GameObject* box = s.Box("Box", {0, 10}, {1, 1}, RigidbodyType2D::Dynamic);
        GameObject* area = s.Box("Area", {0, 5}, {4, 1}, std::nullopt, true);
        ContactLog* log = s.Log(area);
        // With no floor the box falls about 12.6 units in 1.6 s. It leaves the area once its
        // centre is below y = 4, after roughly 55 steps, so both events fit.
        s.Steps(80);
        fallen[run] = Scene::Pos(box).y;
        EXPECT_EQ(log->events, (S{"trigger-enter:Box", "trigger-exit:Box"}));
        // The area counts too: a collider without a Rigidbody2D still takes up a body in the
        // simulation.
        EXPECT_EQ(s.physics().BodyCount(), 2);
        s.physics().SetGravity({0, -30});  // must not leak into the next world
        s.physics().SetLayerCollision(0, 0, false);
        s.Steps(1);  // the world goes with contacts of its own still open
    }
    // Exact equality on purpose: a gravity of -30 left over from the run before would change the
    // fall.
    EXPECT_EQ(fallen[0], fallen[1]);
    EXPECT_EQ(fallen[1], fallen[2]);
    EXPECT_EQ(Object::LiveCount(), live);
}

TEST(PhysicsWorld, OneHookPerWorldAndNoneWithoutPhysics) {
    World w;
    w.CreateObject("Plain");
    // Running frames alone must not create physics, so the world is stepped before Find is asked.
    for (int i = 0; i < 5; ++i) w.Frame(0.02f);
    EXPECT_EQ(PhysicsWorld2D::Find(w), nullptr);
    PhysicsWorld2D& p = PhysicsWorld2D::Of(w);
    EXPECT_EQ(&PhysicsWorld2D::Of(w), &p);
    EXPECT_EQ(&Physics2D::Current(), &p) << "the facade acts on the current world";
}

struct PointerScene : Scene {
    GameObject* back = nullptr;
    GameObject* front = nullptr;
    ContactLog *backLog = nullptr, *frontLog = nullptr, *frontOff = nullptr;
    PointerScene() {
        back = Box("Back", {0, 0}, {4, 4});
        // Box places everything at z = 0, so the depth is set afterwards. At z = 5 this box lies
        // under Front at -1, although both cover the origin.
        back->transform()->SetPosition({0, 0, 5});
        front = Box("Front", {0, 0}, {1, 1}, std::nullopt, true);  // trigger areas can be pressed
        front->transform()->SetPosition({0, 0, -1});
        backLog = Log(back);
        frontLog = Log(front);
        frontOff = Log(front);
        // Shares its object with frontLog, so a press on Front shows whether disabled components
        // are left out.
        frontOff->SetEnabled(false);
    }
    std::string Press(Vec2 p) {
        Ref<GameObject> hit = physics().PointerPress(p);
        return hit ? hit->name() : "";
    }
};

TEST(PointerPress, GoesToTheTopmostColliderAndItsEnabledComponents) {
    PointerScene s;
    EXPECT_EQ(s.Press({0, 0}), "Front");
    EXPECT_EQ(s.frontLog->events, (S{"press:Front"}));
    EXPECT_TRUE(s.frontOff->events.empty()) << "switched-off components are not pressed";
    EXPECT_TRUE(s.backLog->events.empty()) << "only the topmost";
    // Front reaches only to x = 0.5 and Back to 2, so this point is on Back alone. (5, 5) lies
    // outside both.
    EXPECT_EQ(s.Press({1.5f, 0}), "Back");
    EXPECT_EQ(s.Press({5, 5}), "");
    // A single press in the log also confirms that the first one, at the origin, did not pass
    // through Front to Back.
    EXPECT_EQ(s.backLog->events, (S{"press:Back"}));
}

TEST(PointerPress, SkipsWhatIsNotThere) {
    struct Case {
        const char* what;
        std::function<void(PointerScene&)> change;
    } cases[] = {
        {"front on the Ignore Raycast layer",
         [](PointerScene& s) { s.front->GetComponent<Collider2D>()->layer = kIgnoreRaycastLayer; }},
        {"front collider switched off",
         [](PointerScene& s) { s.front->GetComponent<Collider2D>()->SetEnabled(false); }},
        {"front object switched off", [](PointerScene& s) { s.front->SetActive(false); }},
        {"front moved away",
         [](PointerScene& s) {
             s.front->transform()->SetPosition({10, 0, -1});
         }},
        {"front moved behind",
         [](PointerScene& s) {
             // Only the depth changes: Front still covers the origin, but z = 6 puts it under Back
             // at 5.
             s.front->transform()->SetPosition({0, 0, 6});
         }},
    };
    for (auto& c : cases) {
        PointerScene s;
        // No step follows the change, so the press must work from the current state and not from
        // that of the last frame.
        c.change(s);
        EXPECT_EQ(s.Press({0, 0}), "Back") << c.what;
        EXPECT_TRUE(s.frontLog->events.empty()) << c.what;
    }
}

TEST(PointerPress, OverlapPointListsTopmostFirstThenNewest) {
    PointerScene s;
    GameObject* later = s.Box("Later", {0, 0}, {1, 1});
    later->transform()->SetPosition({0, 0, -1});  // level with Front, made after it
    Collider2D* out[4] = {};
    // Four slots for three colliders, so the count is not cut off by the buffer.
    ASSERT_EQ(s.physics().OverlapPointAll({0, 0}, out, 4), 3);
    EXPECT_EQ(out[0]->gameObject(), later);
    EXPECT_EQ(out[1]->gameObject(), s.front);
    EXPECT_EQ(out[2]->gameObject(), s.back);
    // Front is a trigger and is left out here, but Later is solid and on top either way.
    EXPECT_EQ(s.physics().OverlapPoint({0, 0}, kAllLayers, false)->gameObject(), later);
    // Later and Back remain. The same call with triggers gave three.
    EXPECT_EQ(s.physics().OverlapPointAll({0, 0}, out, 4, kAllLayers, false), 2) << "without trigger areas";
    EXPECT_EQ(s.physics().OverlapPoint({3, 3}), nullptr);
    EXPECT_TRUE(s.front->GetComponent<Collider2D>()->OverlapPoint({0.4f, -0.4f}));
    Bounds2D b = s.back->GetComponent<Collider2D>()->bounds();
    EXPECT_EQ(b.min, Vec2(-2, -2));
    EXPECT_EQ(b.max, Vec2(2, 2));
}

}  // namespace
}  // namespace loo::test
