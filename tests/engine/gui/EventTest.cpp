/*
 * Checks which element a screen point hits and which events, clicks and visual states follow from
 * pointer input. The hit tests ask the GUI system directly after a Layout. The event tests inject
 * touches or mouse input, run frames, and read the outcome from buttons or from the list shared by
 * the PointerLog components. Because that list is static it outlives a scene, so tests clear it
 * just before the input they examine.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/gui/Button.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/EventSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "tests/engine/gui/GuiFixture.h"

namespace loo::test {
namespace {

TEST(GuiHitTest, TopmostTargetWinsAndNonTargetsLetPointersThrough) {
    GuiScene s;
    GameObject* below = s.Box("Below", {0, 0}, {200, 200});
    GameObject* above = s.Box("Above", {50, 0}, {200, 200});
    GameObject* glass = s.Box("Glass", {0, 0}, {600, 600});
    glass->GetComponent<Image>()->raycastTarget = false;
    s.Layout();
    // Below spans x 567 to 767 and Above 617 to 817, so 687 is in both and 587 in Below alone.
    // Glass comes last and spans 367 to 967, over both points; they get through because its
    // raycastTarget is off.
    Vec2 overlap{667 + 20, 375};
    Vec2 belowOnly{667 - 80, 375};
    EXPECT_EQ(s.gui().Raycast(overlap), above) << "the later sibling is drawn on top";
    EXPECT_EQ(s.gui().Raycast(belowOnly), below);
    EXPECT_EQ(s.gui().Raycast({10, 10}), nullptr) << "the glass is no target";

    // A child is over its parent.
    GameObject* child = s.Box("Child", {0, 0}, {20, 20}, below);
    s.Layout();
    // Above still wins: it is drawn after Below together with Below's children, so a child's place
    // over its parent does not lift it over the parent's later siblings.
    EXPECT_EQ(s.gui().Raycast({667, 375}), above);
    EXPECT_EQ(s.gui().Raycast({667 - 5, 375}), above);
    above->SetActive(false);
    EXPECT_EQ(s.gui().Raycast({667, 375}), child) << "inactive elements catch nothing";
    child->GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(s.gui().Raycast({667, 375}), below) << "a switched-off image catches nothing";

    // A group that does not block lets everything below it through.
    auto* group = below->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    // Nothing is left to hit here: Above is inactive, Child's image is off, and the group lets
    // pointers through Below.
    EXPECT_EQ(s.gui().Raycast({667, 375}), nullptr);
    group->blocksRaycasts = true;

    // A mask hides what lies outside it from pointers.
    GameObject* view = s.Element("View", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-400, 0}, {100, 100});
    view->AddComponent<RectMask2D>();
    GameObject* inside = s.Box("Inside", {0, 0}, {300, 50}, view);
    s.Layout();
    EXPECT_EQ(s.gui().Raycast({667 - 400, 375}), inside);
    EXPECT_EQ(s.gui().Raycast({667 - 400 + 120, 375}), nullptr) << "outside the mask";
}

// Three canvases have a box at the same point. UnderCanvas is created last but has the lowest
// order, so creation order must not decide; with the top canvas off, the default one wins over it.
TEST(GuiHitTest, HigherSortingOrderCanvasIsOnTop) {
    GuiScene s;
    GameObject* low = s.Box("Low", {0, 0}, {100, 100});
    GameObject* top = s.world.CreateObject("TopCanvas");
    top->AddComponent<Canvas>()->sortingOrder = 10;
    GameObject* high = s.Box("High", {0, 0}, {100, 100}, top);
    GameObject* under = s.world.CreateObject("UnderCanvas");
    under->AddComponent<Canvas>()->sortingOrder = -10;
    s.Box("Under", {0, 0}, {100, 100}, under);
    s.Layout();
    EXPECT_EQ(s.gui().Raycast({667, 375}), high);
    top->SetActive(false);
    EXPECT_EQ(s.gui().Raycast({667, 375}), low);
}

// Presses are kept per finger: lifting finger 1 clicks Jump and must not disturb finger 0. The
// five frames without new input show that a hold needs no repeated events.
TEST(GuiEvents, TwoFingersHoldTwoButtonsAtOnce) {
    GuiScene s;
    GameObject* right = s.Box("Right", {-300, -200}, {120, 120});
    GameObject* jump = s.Box("Jump", {300, -200}, {120, 120});
    auto* rb = right->AddComponent<Button>();
    auto* jb = jump->AddComponent<Button>();
    int clicks = 0;
    jb->onClick.AddListener(nullptr, "count", [&] { ++clicks; });
    s.Frame();
    s.Down(0, s.Centre(right));
    s.Frame();
    s.Down(1, s.Centre(jump));
    s.Frame();
    EXPECT_TRUE(rb->isPressed());
    EXPECT_TRUE(jb->isPressed());
    s.Up(1);
    s.Frame();
    EXPECT_TRUE(rb->isPressed()) << "lifting the other finger leaves this one held";
    EXPECT_FALSE(jb->isPressed());
    EXPECT_EQ(clicks, 1);
    // No input is injected during these frames; the press must last by itself.
    s.Frame(5);
    EXPECT_TRUE(rb->isPressed());
    s.Up(0);
    s.Frame();
    EXPECT_FALSE(rb->isPressed());
}

TEST(GuiEvents, ClickNeedsDownAndUpOnTheSameElement) {
    GuiScene s;
    GameObject* a = s.Box("A", {-200, 0}, {100, 100});
    GameObject* b = s.Box("B", {200, 0}, {100, 100});
    a->AddComponent<PointerLog>();
    b->AddComponent<PointerLog>();
    s.Frame();
    PointerLog::events.clear();
    s.Down(0, s.Centre(a));
    s.Frame();
    s.Move(0, s.Centre(b));
    s.Frame();
    s.Up(0);
    s.Frame();
    // Up goes to A, where the press began, although the finger is over B by then; since the two
    // differ, no Click follows. B's Exit comes last because a lifted finger is over nothing.
    EXPECT_EQ(PointerLog::events, (std::vector<std::string>{"A.Enter#0", "A.Down#0", "A.Exit#0", "B.Enter#0",
                                                              "A.Up#0", "B.Exit#0"}));

    PointerLog::events.clear();
    // Both changes are queued before a single frame, so they must be handled in order and not
    // reduced to the final state, in which the finger is up and nothing would happen.
    s.Down(2, s.Centre(b));
    s.Up(2);  // a touch shorter than a frame is still a click
    s.Frame();
    EXPECT_EQ(PointerLog::events,
              (std::vector<std::string>{"B.Enter#2", "B.Down#2", "B.Up#2", "B.Click#2", "B.Exit#2"}));
}

// Let go of one button and press another inside one frame: the first is
// released (and clicked) before the second is pressed, with the mouse and with
// a finger id used again.
TEST(GuiEvents, ReleaseThenPressInOneFrameEndsTheFirstPressFirst) {
    // The mouse appears in the log as pointer -1 and touches under their finger number, so the two
    // halves of this test cannot be mistaken for each other.
    GuiScene s;
    GameObject* a = s.Box("A", {-200, 0}, {100, 100});
    GameObject* b = s.Box("B", {200, 0}, {100, 100});
    a->AddComponent<PointerLog>();
    b->AddComponent<PointerLog>();
    auto* bb = b->AddComponent<Button>();
    s.Frame();
    s.input().InjectMouseMove(s.Centre(a));
    s.input().InjectMouseButton(0, true);
    s.Frame();
    PointerLog::events.clear();
    // Release, move and press are queued in this order, and the log must keep it. If the move were
    // applied first, the release would fall on B and A would lose its click.
    s.input().InjectMouseButton(0, false);
    s.input().InjectMouseMove(s.Centre(b));
    s.input().InjectMouseButton(0, true);
    s.Frame();
    EXPECT_EQ(PointerLog::events,
              (std::vector<std::string>{"A.Up#-1", "A.Click#-1", "A.Exit#-1", "B.Enter#-1", "B.Down#-1"}));
    // B carries both a PointerLog and a Button, and the press reaches both.
    EXPECT_TRUE(bb->isPressed());
    s.input().InjectMouseButton(0, false);
    s.Frame();
    EXPECT_FALSE(bb->isPressed());

    PointerLog::events.clear();
    s.Down(3, s.Centre(a));
    s.Frame();
    // Finger 3 is lifted and put down elsewhere before a frame runs. Looking just at whether it is
    // down would show no change, so A's Up has to be looked for in the log.
    s.Up(3);
    s.Down(3, s.Centre(b));
    s.Frame();
    EXPECT_TRUE(bb->isPressed());
    EXPECT_NE(std::find(PointerLog::events.begin(), PointerLog::events.end(), "A.Up#3"), PointerLog::events.end());
    s.Up(3);
    s.Frame();
    EXPECT_FALSE(bb->isPressed());
}

// An advert or the splash over everything takes the pointers: the GUI hears nothing.
TEST(GuiEvents, CapturedPointersReachNoElement) {
    GuiScene s;
    GameObject* a = s.Box("A", {0, 0}, {100, 100});
    a->AddComponent<PointerLog>();
    s.Frame();
    PointerLog::events.clear();
    int overlay = 0;
    // The address of `overlay` stands for whoever holds the capture, and the same address is
    // passed to end it; its value is never read.
    s.input().SetPointersCaptured(&overlay, true);
    s.Down(0, s.Centre(a));
    // Lifted while still captured, so no half-finished press is carried into the second part of
    // the test.
    s.Up(0);
    s.Frame();
    EXPECT_TRUE(PointerLog::events.empty());
    s.input().SetPointersCaptured(&overlay, false);
    s.Down(0, s.Centre(a));
    s.Up(0);
    s.Frame();
    EXPECT_NE(std::find(PointerLog::events.begin(), PointerLog::events.end(), "A.Click#0"), PointerLog::events.end());
}

// The icon is hit first but handles no pointer events, so the press passes up to its parent, the
// button. Without that, a picture or label on a button would leave a dead spot.
TEST(GuiEvents, PressOnALabelReachesTheButtonBelowIt) {
    GuiScene s;
    GameObject* button = s.Box("Button", {0, 0}, {200, 80});
    auto* b = button->AddComponent<Button>();
    GameObject* icon = s.Box("Icon", {0, 0}, {40, 40}, button);  // a target, but no receiver
    int clicks = 0;
    b->onClick.AddListener(nullptr, "count", [&] { ++clicks; });
    s.Frame();
    s.Down(0, s.Centre(icon));
    s.Frame();
    EXPECT_TRUE(b->isPressed());
    s.Up(0);
    s.Frame();
    EXPECT_EQ(clicks, 1);
    // Not interactable: pressed, no click, greyed.
    b->SetInteractable(false);
    s.Down(0, s.Centre(icon));
    s.Frame();
    s.Up(0);
    s.Frame();
    EXPECT_EQ(clicks, 1);
    // The disabled look is applied to the image's tint, and a press and release on the disabled
    // button must leave it in place.
    EXPECT_EQ(button->GetComponent<Image>()->tint, b->disabledTint);
}

TEST(GuiEvents, PressedButtonDarkensAndSinks) {
    GuiScene s;
    GameObject* button = s.Box("Button", {0, 0}, {200, 80});
    auto* b = button->AddComponent<Button>();
    s.Frame();
    s.Down(0, s.Centre(button));
    s.Frame();
    Color t = button->GetComponent<Image>()->tint;
    // A pressed button is tinted to 88% brightness with its alpha unchanged. The sinking goes into
    // visualOffset, which is separate from the anchored position.
    EXPECT_NEAR(t.r, 0.88f, 1e-5);
    EXPECT_NEAR(t.a, 1.0f, 1e-5);
    EXPECT_EQ(RectTransform::Of(button)->visualOffset, Vec2(0, -4));
    // Sliding off shows it released (but the press is kept until lifted).
    s.Move(0, {10, 10});
    s.Frame();
    EXPECT_FALSE(b->isPressed());
    EXPECT_EQ(RectTransform::Of(button)->visualOffset, Vec2(0, 0));
    s.Up(0);
    s.Frame();
    // Lifting outside the button must leave no trace of the press in the tint.
    EXPECT_EQ(button->GetComponent<Image>()->tint, Color::White());
}

// Counts the world presses that reach its object, to compare with what the GUI took.
class MouseDownLog : public Behaviour {
    LOO_COMPONENT(MouseDownLog, Behaviour)
public:
    int presses = 0;
    void OnMouseDown() override { ++presses; }
};
LOO_REGISTER(MouseDownLog)

TEST(GuiEvents, PointersThatMissTheGuiPressTheWorld) {
    GuiScene s;
    GameObject* camGo = s.world.CreateObject("Main Camera");
    camGo->transform()->SetPosition({0, 0, -10});
    Camera* cam = camGo->AddComponent<Camera>();
    GameObject* prop = s.world.CreateObject("Prop");
    prop->transform()->SetPosition({2, 1, 0});
    prop->AddComponent<BoxCollider2D>();
    auto* log = prop->AddComponent<MouseDownLog>();
    s.Frame();
    // Projects the prop's position through the camera, so the touch lands on it whatever the
    // camera's view size is.
    Vec2 at = cam->WorldToScreenPoint({2, 1, 0}).xy();
    s.Down(0, at);
    s.Frame();
    EXPECT_EQ(log->presses, 1);
    // Asked while the finger is still down, as it is in the second half, where the answer must be
    // the opposite.
    EXPECT_FALSE(s.gui().events().IsPointerOverGui(0));
    s.Up(0);
    s.Frame();
    // A GUI element over the same point takes the pointer instead.
    GameObject* cover = s.Element("Cover", {0, 0}, {0, 0}, {0.5f, 0.5f}, at, {50, 50});
    cover->AddComponent<Image>();
    s.Frame();
    s.Down(0, at);
    s.Frame();
    // Still 1 from the first touch: the cover's image took the second one before it could reach
    // the world.
    EXPECT_EQ(log->presses, 1);
    EXPECT_TRUE(s.gui().events().IsPointerOverGui(0));
}

}  // namespace
}  // namespace loo::test
