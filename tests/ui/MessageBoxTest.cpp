// The panel manager: reference resolution, the tip cache and its timer, message boxes.
#include "tests/ui/GameSceneFixture.h"
#include "ui/MessageBoxUI.h"
#include "ui/MessageTipUI.h"

namespace loo::test {
namespace {

// The reference is portrait only when the screen is taller than it is wide; otherwise it is the
// landscape one, whatever the exact proportions.
TEST(UIManagerResolution, FollowsTheScreenOrientation) {
    struct Case {
        Vec2 screen, expected;
    } cases[] = {
        {{1080, 1920}, {750, 1334}},  // portrait
        {{1334, 750}, {1334, 750}},
        {{2340, 1080}, {1334, 750}},
        {{1024, 1024}, {1334, 750}},  // square counts as landscape
    };
    for (auto& c : cases) EXPECT_EQ(UIManager::ReferenceResolutionFor(c.screen), c.expected) << c.screen.x;
}

class Messages : public GameScene {
protected:
    UIManager* ui() { return UIManager::Peek(); }
};

TEST_F(Messages, ThePortraitScreenGetsThePortraitReference) {
    // Set before Open, because the manager fits the canvas while the scene starts. After a later
    // change of screen the test calls FitReferenceResolution itself.
    Screen::Set(1080, 1920);
    Open();
    ASSERT_NE(ui(), nullptr);
    EXPECT_EQ(ui()->canvasScaler->referenceResolution, (Vec2{750, 1334}));
    Screen::Set(1920, 1080);
    ui()->FitReferenceResolution();
    EXPECT_EQ(ui()->canvasScaler->referenceResolution, (Vec2{1334, 750}));
}

TEST_F(Messages, TheTipIsCachedAndRecentredUnderTheCanvas) {
    Open();
    auto* tip = ui()->GetPanel<MessageTipUI>("MessageTipUI");
    ASSERT_NE(tip, nullptr);
    Transform* canvas = ui()->rootCanvas->transform();
    EXPECT_EQ(tip->transform()->parent(), canvas);
    // Moves and enlarges the tip so that fetching it again has something to undo. The cached
    // object comes back centred and at scale 1.
    tip->transform()->SetLocalPosition({40, 50, 0});
    tip->transform()->SetLocalScale({2, 2, 1});
    EXPECT_EQ(ui()->GetPanel<MessageTipUI>("MessageTipUI"), tip);
    EXPECT_EQ(tip->transform()->localPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(tip->transform()->localScale(), (Vec3{1, 1, 1}));
    // The same template asked for as another panel type: none, but still cached.
    EXPECT_EQ(ui()->GetPanel<MessageBoxUI>("MessageTipUI"), nullptr);
    EXPECT_EQ(ui()->GetPanel<MessageTipUI>("MessageTipUI"), tip);
}

TEST_F(Messages, ASecondTipRestartsTheTimerAndTheTipHidesOnce) {
    Open();
    auto* tip = ui()->GetPanel<MessageTipUI>("MessageTipUI");
    ASSERT_NE(tip, nullptr);
    int hides = 0;
    tip->ShowTip("first", 2);
    // Set once and left in place across the second tip, so a first timer still running would show
    // as an early or an extra hide.
    tip->panelHideEvent = [&] { ++hides; };
    Seconds(1);
    tip->ShowTip("second", 2);
    EXPECT_EQ(tip->content->text(), "second");
    // The second tip began at 1 s and lasts 2 s, so it ends at 3 s. At 2.9 s it is still up,
    // although the first tip's own time ended at 2 s; a further 0.2 s takes it past the end.
    Seconds(1.9f);  // 2.9 s after the first tip
    EXPECT_TRUE(tip->IsShow());
    EXPECT_EQ(tip->content->text(), "second");
    EXPECT_EQ(hides, 0);
    Seconds(0.2f);
    EXPECT_FALSE(tip->IsShow());
    // Long enough for a leftover timer to fire a second hide, which would make the count 2.
    Seconds(2);
    EXPECT_EQ(hides, 1);
    EXPECT_NE(tip->gameObject()->IsDestroyed(), true) << "the tip is only hidden, and reused";
}

TEST_F(Messages, TheOkButtonRunsItsCallbackOnceAndDestroysTheBox) {
    Open();
    auto* box = ui()->GetPanel<MessageBoxUI>("MessageBoxUI");
    ASSERT_NE(box, nullptr);
    int ok = 0;
    box->ShowMessageOneBtn(
        "Are you sure?", [&] { ++ok; }, "");
    EXPECT_EQ(box->contentText->text(), "Are you sure?");
    EXPECT_EQ(box->okText->text(), "OK") << "an empty label keeps the box's own";
    EXPECT_FALSE(Shown(box->cancelButton));
    RunFrames(world, 1);
    // Taken before the click, so that the destruction can be observed after the next frame.
    Ref<MessageBoxUI> first = box;
    box->okButton->Click();
    EXPECT_EQ(ok, 1);
    RunFrames(world, 1);
    EXPECT_EQ(first.Get(), nullptr);
    // The stale cache entry is replaced by a new box, which has both buttons again.
    auto* again = ui()->GetPanel<MessageBoxUI>("MessageBoxUI");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(Shown(again->cancelButton));
    // Fetching a new box does not run the old box's callback again.
    EXPECT_EQ(ok, 1);
}

TEST_F(Messages, StandAloneBoxesAreNewEachTimeAndEitherButtonCloses) {
    Open();
    MessageBoxUI* a = ui()->GetMessageBoxUI();
    MessageBoxUI* b = ui()->GetMessageBoxUI();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    // Stand-alone boxes stay out of the panel cache, which is why two requests give two boxes.
    EXPECT_EQ(ui()->panelDic.count("MessageBoxUI"), 0u);
    int yes = 0, no = 0;
    // The empty second label leaves the cancel button with its own text, while the first label is
    // replaced.
    a->ShowMessageTwoBtn(
        "Delete?", "Delete", "", [&] { ++yes; }, [&] { ++no; });
    EXPECT_EQ(a->okText->text(), "Delete");
    EXPECT_EQ(a->cancelText->text(), "Cancel");
    Ref<MessageBoxUI> ra = a, rb = b;
    a->cancelButton->Click();
    b->ShowMessageTwoBtn("Other", "", "", nullptr, nullptr);
    b->okButton->Click();  // no callbacks: still closes
    RunFrames(world, 1);
    // Only the cancel callback of the first box has run, yet both boxes are gone.
    EXPECT_EQ(yes, 0);
    EXPECT_EQ(no, 1);
    EXPECT_EQ(ra.Get(), nullptr);
    EXPECT_EQ(rb.Get(), nullptr);
}

// A failed load returns null and leaves no entry in the cache. An unknown icon gives an empty
// sprite rather than an error.
TEST_F(Messages, AMissingTemplateGivesNoPanel) {
    Open();
    EXPECT_EQ(ui()->GetPanel<BasePanelUI>("NoSuchPanel"), nullptr);
    EXPECT_EQ(ui()->panelDic.count("NoSuchPanel"), 0u);
    EXPECT_TRUE(ui()->GetGameIcon("no_icon").empty());
}

}  // namespace
}  // namespace loo::test
