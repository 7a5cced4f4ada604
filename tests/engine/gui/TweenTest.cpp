/*
 * Tweens are attached to scene objects and stepped by whole frames, and the values they write are
 * read back from the rect, transform, canvas group or image. Thirty frames make one second, so
 * frame counts stand for times. Covered are the delay, the finish event, replaying after a reset,
 * repeating styles, and which component a fade or tint writes to.
 */
#include <gtest/gtest.h>

#include "engine/gui/CanvasGroup.h"
#include "engine/gui/GuiTweens.h"
#include "tests/engine/gui/GuiFixture.h"

namespace loo::test {
namespace {

TEST(GuiTween, PlaysAfterItsDelayFinishesOnceAndReplaysAfterReset) {
    GuiScene s;
    GameObject* tip = s.Element("Tip", {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 0}, {300, 80});
    auto* tw = tip->AddComponent<TweenPosition>();
    tw->from = {0, 0, 0};
    tw->to = {0, 300, 0};
    tw->duration = 1;
    tw->delay = 0.5f;
    int finished = 0;
    tw->onFinished.AddListener(nullptr, "count", [&] { ++finished; });
    auto* rt = RectTransform::Of(tip);

    s.Frame(15);  // 0.5 s: the delay
    EXPECT_NEAR(rt->anchoredPosition().y, 0, 1);
    s.Frame(15);  // half way
    EXPECT_NEAR(rt->anchoredPosition().y, 150, 1);
    // Fifteen frames complete the move; the other five check that it does not overshoot.
    s.Frame(20);
    EXPECT_NEAR(rt->anchoredPosition().y, 300, 1e-3) << "ends exactly on `to`";
    EXPECT_FALSE(tw->enabled()) << "a finished tween switches itself off";
    EXPECT_EQ(finished, 1);
    s.Frame(10);
    EXPECT_EQ(finished, 1);

    // Reused (the tip panel): back to the start at once, a new duration, forward again.
    rt->SetAnchoredPosition({40, 40});
    // The rect was just moved to (40, 40), so reading (0, 0) with no frame in between shows that
    // the reset writes the start value itself.
    tw->ResetToBeginning();
    EXPECT_EQ(rt->anchoredPosition(), Vec2(0, 0));
    tw->SetDuration(2);
    tw->PlayForward();
    // Had the old one-second duration still applied, the tween would already have reached 300
    // here.
    s.Frame(15 + 30);  // the delay again, then a second of two
    EXPECT_NEAR(rt->anchoredPosition().y, 150, 1);
    EXPECT_EQ(finished, 1);
    // Thirty frames finish the second half, with one to spare for rounding.
    s.Frame(31);
    EXPECT_EQ(finished, 2);
}

TEST(GuiTween, SwitchedOffTweenWaitsAndStylesRepeat) {
    GuiScene s;
    GameObject* g = s.Box("Box", {0, 0}, {10, 10});
    auto* scale = g->AddComponent<TweenScale>();
    scale->SetEnabled(false);  // as a template that should not play by itself
    scale->from = {1, 1, 1};
    scale->to = {2, 2, 1};
    scale->duration = 1;
    scale->style = TweenStyle::PingPong;
    s.Frame(10);
    EXPECT_EQ(g->transform()->localScale(), Vec3(1, 1, 1));
    // This also switches the tween back on; nothing else in the test does.
    scale->PlayForward();
    s.Frame(30);
    // One frame changes the scale by about 0.033, so the tolerance allows for being one frame off
    // at the turn.
    EXPECT_NEAR(g->transform()->localScale().x, 2, 0.05);
    s.Frame(15);
    EXPECT_NEAR(g->transform()->localScale().x, 1.5f, 0.05) << "ping-pong turns round";
    // A ping-pong tween has no end, so it stays on where a single play would have switched itself
    // off.
    EXPECT_TRUE(scale->enabled());
}

TEST(GuiTween, AlphaPrefersTheCanvasGroupAndColourTheGraphic) {
    GuiScene s;
    GameObject* panel = s.Box("Panel", {0, 0}, {100, 100});
    auto* group = panel->AddComponent<CanvasGroup>();
    auto* fade = panel->AddComponent<TweenAlpha>();
    fade->from = 1;
    fade->to = 0;
    fade->duration = 0.5f;
    fade->ease = Ease::InQuad;
    GameObject* icon = s.Box("Icon", {0, 0}, {10, 10}, panel);
    auto* tint = icon->AddComponent<TweenColor>();
    tint->from = Color::White();
    tint->to = Color::Red();
    tint->duration = 0;  // no duration: done at the first update
    s.Frame(8);
    // Eight frames are 0.27 s of 0.5 s, about 0.53 of the way; squared that is 0.28, so alpha is
    // near 0.72. A linear fade would give 0.47 and fail.
    EXPECT_NEAR(group->alpha, 1 - 0.25f, 0.1f) << "half time on an InQuad curve";
    EXPECT_EQ(panel->GetComponent<Image>()->color, Color::White()) << "the graphic is untouched";
    EXPECT_EQ(icon->GetComponent<Image>()->color, Color::Red());
    s.Frame(10);
    EXPECT_EQ(group->alpha, 0);
}

}  // namespace
}  // namespace loo::test
