/*
 * Covers switching scenes in a world at once, at the end of a frame, and in the background. Each
 * test first loads Scenes/A, then asks for another scene and compares the active scene's name, its
 * root objects and, where order matters, the lifecycle record. Broken scenes must leave A
 * untouched, except that unreadable nested files only leave a gap. The deferred forms need a call
 * to World::Frame before the switch can be seen.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/template/Scene.h"
#include "tests/engine/template/TemplateFixture.h"
#include "tests/support/TestWorld.h"

namespace loo::test {
namespace {

using SceneLoading = TemplateTest;

// Keeps the order of the list, so comparisons also check the order of the roots.
std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
    std::vector<std::string> out;
    for (auto* g : objects) out.push_back(g->name());
    return out;
}

TEST_F(SceneLoading, SwitchKeepsPersistentObjectsAndDestroysTheRest) {
    World w;
    ASSERT_TRUE(Scenes::LoadNow(w, "Scenes/A"));
    EXPECT_EQ(Scenes::ActiveSceneName(w), "A");
    EXPECT_EQ(Names(w.Roots(w.ActiveScene())), (std::vector<std::string>{"A1", "A2"}));
    EXPECT_TRUE(Comp<TplLamp>(w, "A2")->peerSeenInAwake);
    GameObject* keeper = w.CreateObject("Keeper");
    keeper->AddComponent<TplLamp>()->tag = "keeper";
    w.DontDestroyOnLoad(keeper);
    // Held as a Ref because it reads as null once the object is destroyed; a plain pointer would
    // dangle after the switch.
    Ref<GameObject> a1 = w.FindByPath("A1");
    test::RunFrames(w, 2);
    // Drops the records of loading A and adding the keeper. The exact list below then also shows
    // that the switch ran no hook on the keeper.
    g_life.clear();

    ASSERT_TRUE(Scenes::LoadNow(w, "Scenes/B"));
    EXPECT_EQ(Scenes::ActiveSceneName(w), "B");
    EXPECT_EQ(a1.Get(), nullptr);
    EXPECT_EQ(w.FindByPath("Keeper"), keeper);
    EXPECT_EQ(Names(w.Roots(w.ActiveScene())), (std::vector<std::string>{"B1", "Button"}));
    // The old scene goes first, then the new one wakes.
    EXPECT_EQ(g_life, (std::vector<std::string>{"a1.OnDisable", "a1.OnDestroy", "a2.OnDisable",
                                                "a2.OnDestroy", "b1.Awake", "b1.OnEnable", "buttonLamp.Awake",
                                                "buttonLamp.OnEnable"}));
    Comp<TplSwitch>(w, "Button")->Press();
    EXPECT_EQ(Comp<TplLamp>(w, "Button/Lamp")->hits, 1);
}

TEST_F(SceneLoading, LoadSwitchesAtTheEndOfTheFrameAndLaterHooksStillRun) {
    World w;
    ASSERT_TRUE(Scenes::LoadNow(w, "Scenes/A"));
    // Only asks for the switch; A stays active until the frame ends.
    Scenes::Load(w, "Scenes/B");
    int later = 0;
    // Added after Load so that it stands behind the load's own hook in the same phase.
    w.AddHook(Phase::EndOfFrame, [&] { ++later; });
    EXPECT_EQ(Scenes::ActiveSceneName(w), "A");
    w.Frame(1.0f / 30);
    EXPECT_EQ(Scenes::ActiveSceneName(w), "B");
    EXPECT_EQ(later, 1) << "the load hook removing itself must not skip the next hook";
    w.Frame(1.0f / 30);
    EXPECT_EQ(later, 2);
    EXPECT_NE(w.FindByPath("B1"), nullptr);
}

TEST_F(SceneLoading, BackgroundLoadWaitsUntilActivationIsAllowed) {
    World w;
    ASSERT_TRUE(Scenes::LoadNow(w, "Scenes/A"));
    auto op = Scenes::LoadAsync(w, "Scenes/B");
    // Must be set before a frame runs, or the switch could already have happened.
    op->allowSceneActivation = false;
    test::RunFrames(w, 5);
    EXPECT_FALSE(op->isDone());
    EXPECT_FALSE(op->failed());
    // Progress stops at 0.9 while activation is held back and reaches 1.0 only with the switch.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_EQ(Scenes::ActiveSceneName(w), "A");
    EXPECT_EQ(w.FindByPath("B1"), nullptr);

    op->allowSceneActivation = true;
    w.Frame(1.0f / 30);
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(Scenes::ActiveSceneName(w), "B");
    EXPECT_EQ(w.FindByPath("A1"), nullptr);
}

TEST_F(SceneLoading, AFaultySceneLeavesTheCurrentOnePlaying) {
    World w;
    ASSERT_TRUE(Scenes::LoadNow(w, "Scenes/A"));
    // Taken with A fully loaded; three failed loads later the count must be the same.
    size_t objects = Object::LiveCount();
    g_life.clear();
    LogCapture log;
    EXPECT_FALSE(Scenes::LoadNow(w, "Scenes/Broken"));
    EXPECT_TRUE(
        log.Contains("Scenes/Broken: X: components[1](NoSuchType): unknown component type NoSuchType"));
    EXPECT_FALSE(Scenes::LoadNow(w, "Wired/Button")) << "a template is not a scene";

    // The operation is done and failed at once, without a frame having run.
    auto op = Scenes::LoadAsync(w, "Scenes/Broken");
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed()) << "faults are found when the load is asked for";
    // This form returns no result, so a frame is run to show that no switch follows.
    Scenes::Load(w, "Scenes/Missing");
    w.Frame(1.0f / 30);

    EXPECT_EQ(Scenes::ActiveSceneName(w), "A");
    EXPECT_EQ(Names(w.Roots(w.ActiveScene())), (std::vector<std::string>{"A1", "A2"}));
    EXPECT_EQ(Object::LiveCount(), objects);
    EXPECT_TRUE(g_life.empty());
}

// A nested file that cannot be read is left out with a line naming it; the rest of the
// scene plays and references to the hole are null. Faults inside a readable file, and
// the lint's check, stay strict.
TEST_F(SceneLoading, UnreadableNestedFilesAreLeftOutOfAScene) {
    // Both ways of loading must treat the gap alike; each gets a fresh world and log.
    for (bool async : {false, true}) {
        SCOPED_TRACE(async ? "LoadAsync" : "LoadNow");
        World w;
        ASSERT_TRUE(Scenes::LoadNow(w, "Scenes/A"));
        LogCapture log;
        if (async) {
            auto op = Scenes::LoadAsync(w, "Scenes/Holed");
            w.Frame(1.0f / 30);
            ASSERT_TRUE(op->isDone());
            EXPECT_FALSE(op->failed());
        } else {
            ASSERT_TRUE(Scenes::LoadNow(w, "Scenes/Holed"));
        }
        EXPECT_EQ(Scenes::ActiveSceneName(w), "Holed");
        EXPECT_EQ(Names(w.Roots(w.ActiveScene())), (std::vector<std::string>{"Keep", "Button"}));
        // The peer pointed into the part that was left out, so it is null and not a fault.
        EXPECT_EQ(Comp<TplLamp>(w, "Keep")->peer.Get(), nullptr);
        EXPECT_TRUE(log.Contains("Scenes/Holed: cut: template: left out: \"Bad/Malformed\""));
        EXPECT_TRUE(log.Contains("Bad/NoSuchFile"));
        // Wiring in the remaining objects still works: one press gives one hit.
        Comp<TplSwitch>(w, "Button")->Press();
        EXPECT_EQ(Comp<TplLamp>(w, "Button/Lamp")->hits, 1);
    }

    World w;
    ASSERT_TRUE(Scenes::LoadNow(w, "Scenes/A"));
    EXPECT_FALSE(Scenes::LoadNow(w, "Scenes/NestsFaulty"));
    EXPECT_EQ(Scenes::ActiveSceneName(w), "A");
    // The same scene that loaded above still yields two faults when checked.
    EXPECT_EQ(Templates::Check("Scenes/Holed").size(), 2u);
}

}  // namespace
}  // namespace loo::test
