/*
 * Checks the order in which component hooks run as objects are created, switched on and off, and
 * destroyed. Probe components append "tag.Hook" strings to the global g_calls; a test acts on the
 * world, then Take() hands over and empties that list, so a comparison covers only what happened
 * since the previous one. World::Destroy merely marks its target, and the next Frame carries the
 * destruction out, so tests of it run a Frame before they look. The later tests cover handles,
 * scene switches, type lookup and reparenting, mostly without the call list.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/Probe.h"
#include "tests/support/TestWorld.h"

namespace loo::test {
namespace {

struct Lifecycle : ::testing::Test {
    World world;
    // g_calls is global and outlives the fixture, so records left by an earlier test would
    // otherwise turn up in this one's first Take().
    void SetUp() override { g_calls.clear(); }
    // On an object that has never been active no hook runs inside AddComponent, so there even
    // Awake is recorded under the given tag.
    Probe* Make(GameObject* go, const char* tag) {
        auto* p = go->AddComponent<Probe>();
        p->tag = tag;
        return p;
    }
    std::vector<std::string> Take() {
        auto v = g_calls;
        g_calls.clear();
        // Updates are noisy; the table below is about transitions.
        std::erase_if(v, [](auto& s) { return s.ends_with(".Update"); });
        return v;
    }
};

TEST_F(Lifecycle, TransitionsRunTheRightHooksInOrder) {
    GameObject* parent = world.CreateObject("parent");
    GameObject* child = world.CreateObject("child", parent->transform());
    g_calls.clear();
    // AddComponent on a live active object: Awake and OnEnable at once (tag is set after).
    Probe* a = parent->AddComponent<Probe>();
    EXPECT_EQ(Take(), (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    a->tag = "a";
    Probe* b = Make(child, "b");
    // Throws away the "p.Awake" and "p.OnEnable" that adding b has just recorded, so the first
    // step is compared with its own calls alone.
    Take();

    // The steps share one world and depend on their order: "child on" gives b.OnEnable only
    // because an earlier step switched the child off under an inactive parent. The Start hooks
    // appear in the first frame and not again, although both components are enabled anew later.
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> want;
    } steps[] = {
        {"first frame starts both", [&] { world.Frame(1 / 30.f); }, {"a.Start", "b.Start"}},
        {"parent off disables the subtree", [&] { parent->SetActive(false); }, {"a.OnDisable", "b.OnDisable"}},
        {"child off under an inactive parent: nothing", [&] { child->SetActive(false); }, {}},
        {"parent on: child stays off", [&] { parent->SetActive(true); }, {"a.OnEnable"}},
        {"child on", [&] { child->SetActive(true); }, {"b.OnEnable"}},
        {"disable a component", [&] { b->SetEnabled(false); }, {"b.OnDisable"}},
        {"enable it again", [&] { b->SetEnabled(true); }, {"b.OnEnable"}},
        {"destroy waits for the frame end", [&] { world.Destroy(parent); }, {}},
        {"frame end destroys the tree", [&] { world.Frame(1 / 30.f); },
         {"a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy"}},
    };
    for (auto& s : steps) {
        s.act();
        EXPECT_EQ(Take(), s.want) << s.what;
    }
}

TEST_F(Lifecycle, InactiveObjectWakesOnFirstActivationOnly) {
    // The object is off before it gets its component and before the world adopts it, so there is
    // no active moment in which Awake could run.
    GameObject* go = world.CreateDetached("x");
    go->SetActive(false);
    Make(go, "x");
    world.Adopt(go);
    EXPECT_TRUE(Take().empty());
    go->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"x.Awake", "x.OnEnable"}));
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"x.OnDisable", "x.OnEnable"}));
    // Two activations came before this frame, yet Start runs once, in the first frame after them.
    world.Frame(1 / 30.f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"x.Start"}));
}

// OnDestroy goes with Awake: this object was never active, so Awake never ran and its destruction
// leaves no record either.
TEST_F(Lifecycle, NeverActiveObjectGetsNoOnDestroy) {
    GameObject* go = world.CreateDetached("x");
    go->SetActive(false);
    Make(go, "x");
    world.Adopt(go);
    world.Destroy(go);
    world.Frame(1 / 30.f);
    EXPECT_TRUE(Take().empty());
}

TEST_F(Lifecycle, HandlesReadAsNoneAfterDestructionOnly) {
    GameObject* go = world.CreateObject("x");
    Probe* p = Make(go, "x");
    Ref<GameObject> rg(go);
    Ref<Probe> rp(p);
    world.Destroy(go);
    EXPECT_TRUE(rg) << "still there until the frame ends";
    world.Frame(1 / 30.f);
    EXPECT_FALSE(rg);
    EXPECT_FALSE(rp);
    // The slot is reused by a new object; the old handle must not see it.
    GameObject* again = world.CreateObject("y");
    EXPECT_FALSE(rg);
    // The Ids differ as well, so a handle's identity belongs to one object and is not taken over
    // by its successor.
    EXPECT_NE(Ref<GameObject>(again).Id(), rg.Id());
}

TEST_F(Lifecycle, DestroyingAComponentLeavesTheObject) {
    GameObject* go = world.CreateObject("x");
    Probe* p = Make(go, "x");
    Ref<Probe> rp(p);
    // Lets Start run before the component is destroyed; the Take() after it leaves only the
    // teardown hooks to compare.
    world.Frame(1 / 30.f);
    Take();
    world.Destroy(p);
    world.Frame(1 / 30.f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"x.OnDisable", "x.OnDestroy"}));
    EXPECT_FALSE(rp);
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(world.FindByPath("x"), go);
}

TEST_F(Lifecycle, PersistentObjectsSurviveASceneSwitch) {
    GameObject* keep = world.CreateObject("keep");
    world.DontDestroyOnLoad(keep);
    world.CreateObject("drop");
    int scene = world.ActiveScene();
    int next = world.NewScene("Next");
    world.SetActiveScene(next);
    world.DestroySceneObjects(scene);
    // No Frame has run since DestroySceneObjects, so unlike Destroy it takes effect at once for
    // path lookup.
    EXPECT_EQ(world.FindByPath("drop"), nullptr);
    EXPECT_EQ(world.FindByPath("keep"), keep);
}

TEST_F(Lifecycle, FindObjectOfTypePrefersNothingInactive) {
    GameObject* off = world.CreateObject("off");
    Make(off, "off");
    off->SetActive(false);
    EXPECT_EQ(world.FindObjectOfType<Probe>(), nullptr);
    EXPECT_NE(world.FindObjectOfType<Probe>(true), nullptr);
    GameObject* on = world.CreateObject("on");
    Probe* p = Make(on, "on");
    // The inactive object was created first, yet the plain search passes over it and returns the
    // active one.
    EXPECT_EQ(world.FindObjectOfType<Probe>(), p);
}

TEST_F(Lifecycle, SetParentKeepsWorldPose) {
    GameObject* a = world.CreateObject("a");
    GameObject* b = world.CreateObject("b");
    a->transform()->SetPosition({2, 1, 0});
    a->transform()->SetLocalEulerAngles({0, 0, 90});
    a->transform()->SetLocalScale({2, 2, 1});
    b->transform()->SetPosition({3, 3, 0});
    b->transform()->SetParent(a->transform());
    Vec3 p = b->transform()->position();
    EXPECT_NEAR(p.x, 3, 1e-5);
    EXPECT_NEAR(p.y, 3, 1e-5);
    Vec3 l = b->transform()->localPosition();
    EXPECT_NEAR(l.x, 1, 1e-5);  // (1,2) world offset, turned -90 and halved
    EXPECT_NEAR(l.y, -0.5, 1e-5);
    // With false the local values are kept instead of the world pose, so the local x of 1 becomes
    // the world x, where it was 3 before.
    b->transform()->SetParent(nullptr, false);
    EXPECT_NEAR(b->transform()->position().x, 1, 1e-5);
    EXPECT_EQ(world.FindByPath("b"), b);
}

}  // namespace
}  // namespace loo::test
