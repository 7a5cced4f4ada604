/*
 * Checks showing, hiding, the hide callback, the close button and closing of the base panel in a
 * bare world without the game scene. The fixture gives the panel a child object as its root, so a
 * test can tell the root's switch from the panel object's own; the last test leaves the root
 * unset. Where a result depends on Init or on the panel being destroyed, the test runs a frame
 * before looking.
 */
#include <gtest/gtest.h>

#include "tests/support/TestWorld.h"
#include "ui/BasePanelUI.h"

namespace loo::test {
namespace {

struct Panel : ::testing::Test {
    // Declared first because the members below are created from it, in declaration order.
    World world;
    GameObject* go = world.CreateObject("Panel");
    BasePanelUI* panel = go->AddComponent<BasePanelUI>();
    GameObject* root = world.CreateObject("Root", go->transform());
    Panel() { panel->rootRect = RectTransform::Ensure(root); }
};

TEST_F(Panel, ShowAndHideSwitchTheRootOnly) {
    panel->Hide();
    EXPECT_FALSE(panel->IsShow());
    EXPECT_FALSE(root->activeSelf());
    EXPECT_TRUE(go->activeSelf());
    panel->Show();
    EXPECT_TRUE(panel->IsShow());
    // Shown means the root's own switch, also while the panel's object is off.
    go->SetActive(false);
    EXPECT_TRUE(panel->IsShow());
}

TEST_F(Panel, TheHideCallbackRunsAtEveryHideUntilReplaced) {
    int first = 0, second = 0;
    panel->Show([&] { ++first; });
    panel->Hide();
    // Show without an argument keeps the earlier callback, so the second Hide brings first to 2.
    panel->Show();
    panel->Hide();
    EXPECT_EQ(first, 2);
    panel->Show([&] { ++second; });
    panel->Hide();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);
}

TEST_F(Panel, TheCloseButtonIsBoundOnceAndHides) {
    GameObject* b = world.CreateObject("Close", root->transform());
    panel->closeBtn = b->AddComponent<Button>();
    int hides = 0;
    panel->Show([&] { ++hides; });
    RunFrames(world, 1);  // Init binds the buttons
    EXPECT_TRUE(panel->initialized());
    panel->Hide();
    panel->Show();
    // Another frame after showing again would reveal a second binding. The direct Hide made hides
    // 1, and the click must bring it to exactly 2.
    RunFrames(world, 1);
    panel->closeBtn->Click();
    EXPECT_FALSE(panel->IsShow());
    EXPECT_EQ(hides, 2);  // bound once: one hide per click
}

TEST_F(Panel, ClosingReleasesThePanel) {
    // The Ref reads as null once the panel is destroyed, where a raw pointer would dangle.
    Ref<BasePanelUI> ref = panel;
    panel->OnClose();
    EXPECT_FALSE(root->activeSelf());
    RunFrames(world, 1);
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST(PanelWithoutRoot, ItsOwnObjectIsTheRoot) {
    World world;
    GameObject* go = world.CreateObject("Bare");
    auto* p = go->AddComponent<BasePanelUI>();
    p->Hide();
    EXPECT_FALSE(go->activeSelf());
    EXPECT_FALSE(p->IsShow());
    p->Show();
    EXPECT_TRUE(go->activeSelf());
}

}  // namespace
}  // namespace loo::test
