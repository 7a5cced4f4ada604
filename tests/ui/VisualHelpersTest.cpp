// The flipbooks and the drop shadow.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/template/Template.h"
#include "tests/support/TestWorld.h"
#include "ui/CuruePanel.h"
#include "ui/Flipbook.h"
#include "ui/UGuiImageShadow.h"

namespace loo::test {
namespace {

std::vector<SpriteRef> ThreeSprites() {
    return {SpriteRef{"Art/UI/Key"}, SpriteRef{"Art/UI/Lock"}, SpriteRef{"Art/UI/Star"}};
}

TEST(Flipbook, ThreeSpritesCycleEveryHalfSecond) {
    World w;
    GameObject* go = w.CreateObject("Coin");
    auto* sr = go->AddComponent<SpriteRenderer>();
    auto* anim = go->AddComponent<SpriteAnimation>();
    // The sprites are set before the first frame runs; a flipbook that finds none at that point
    // does not start, as a later test shows.
    anim->sprites = ThreeSprites();
    std::vector<std::string> seen;
    // 0.1 s frames: sample the middle of each half second.
    for (int step = 0; step < 5; ++step) {
        // Two frames, then five each time, put the samples at 0.2, 0.7, 1.2, 1.7 and 2.2 s. All
        // lie well away from the changes at each half second, so rounding in the summed frame
        // times cannot alter the result.
        RunFrames(w, step == 0 ? 2 : 5, 0.1f);
        seen.push_back(sr->sprite.path);
    }
    // The fourth sample is back at the first sprite, which shows the wrap after three.
    EXPECT_EQ(seen, (std::vector<std::string>{"Art/UI/Key", "Art/UI/Lock", "Art/UI/Star", "Art/UI/Key",
                                              "Art/UI/Lock"}));
}

TEST(Flipbook, TheUiImageFlipbookWrapsAnIndexPastTheEnd) {
    World w;
    GameObject* canvas = w.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* go = w.CreateObject("Icon", canvas->transform());
    RectTransform::Ensure(go);
    auto* img = go->AddComponent<Image>();
    auto* anim = go->AddComponent<ImageAnimation>();
    anim->sprites = ThreeSprites();
    // An index of 7 with three sprites goes back to the start and is not reduced by remainder: 7 %
    // 3 would be 1 and show the lock. Instead the key at index 0 is shown and the index moves on
    // to 1.
    anim->curIndex = 7;
    RunFrames(w, 1, 0.1f);
    EXPECT_EQ(img->sprite.path, "Art/UI/Key");
    EXPECT_EQ(anim->curIndex, 1);
}

TEST(Flipbook, AnEmptyFlipbookNeverStarts) {
    World w;
    GameObject* go = w.CreateObject("Coin");
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = SpriteRef{"Art/UI/Key"};
    auto* anim = go->AddComponent<SpriteAnimation>();
    // Three seconds cover six changes of a running flipbook, so the preset sprite would have been
    // replaced had it started.
    RunFrames(w, 30, 0.1f);
    EXPECT_EQ(sr->sprite.path, "Art/UI/Key");
    EXPECT_EQ(anim->curIndex, 0);
    EXPECT_FALSE(anim->IsInvoking());
}

TEST(DropShadow, FollowsTheImageBehindItsSiblingsAndKeepsItsFirstSize) {
    World w;
    GameObject* canvas = w.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    RectTransform::Ensure(canvas);
    // An earlier sibling gives the shadow something to go behind; without it, index 0 below would
    // prove little.
    w.CreateObject("Other", canvas->transform());
    GameObject* go = w.CreateObject("Badge", canvas->transform());
    RectTransform* rect = RectTransform::Ensure(go);
    rect->SetSizeDelta({100, 60});
    go->AddComponent<Image>()->sprite = SpriteRef{"Art/UI/Star"};
    auto* shadow = go->AddComponent<UGuiImageShadow>();
    RunFrames(w, 1);
    // The shadow is an image on its own object, a sibling of the badge and not a child, which is
    // why its position and removal need checks of their own.
    Image* s = shadow->shadowImage.Get();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->gameObject()->name(), "Badge_shadow");
    // Siblings are drawn in order, so index 0 puts the shadow behind both the badge and the other
    // object.
    EXPECT_EQ(s->transform()->GetSiblingIndex(), 0);
    EXPECT_EQ(s->sprite.path, "Art/UI/Star");
    EXPECT_FLOAT_EQ(s->color.a, 0.3f);

    // Position and size change together, before one frame, to tell apart what the shadow follows
    // from what it keeps.
    go->transform()->SetPosition(go->transform()->position() + Vec3{50, 20, 0});
    rect->SetSizeDelta({200, 120});
    RunFrames(w, 1);
    // Measured from the badge's new place, so the offset of 3 and 3 holds only if the shadow moved
    // by the same 50 and 20.
    Vec3 d = s->transform()->position() - go->transform()->position();
    EXPECT_NEAR(d.x, 3, 1e-3f);
    EXPECT_NEAR(d.y, 3, 1e-3f);
    EXPECT_EQ(RectTransform::Of(s->gameObject())->sizeDelta(), (Vec2{100, 60}));

    // Destroying the badge does not take a sibling along by itself. The shadow has to be removed
    // separately, and the frame gives that time to happen.
    w.DestroyImmediate(go);
    RunFrames(w, 1);
    EXPECT_EQ(w.FindByPath("Canvas/Badge_shadow"), nullptr);
}

TEST(DebugChart, OneBarPerValueScaledAndNumbered) {
    const std::string fixtures = std::string(LOO_SOURCE_DIR) + "/tests/ui/fixtures";
    // The bar template is found through this extra root, so it must be added before the frame in
    // which the chart builds its bars.
    Templates::AddAssetRoot(fixtures);
    // A fixed seed makes the random values the same on each run.
    Random::Seed(7);
    World w;
    GameObject* canvas = w.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    RectTransform::Ensure(canvas);
    GameObject* grid = w.CreateObject("Grid", canvas->transform());
    RectTransform::Ensure(grid);
    auto* chart = canvas->AddComponent<CuruePanel>();
    chart->grid = grid->transform();
    chart->itemObj.path = "UI/CurueBar";
    chart->times = 2;
    chart->barColor = Color{1, 0, 0, 1};
    RunFrames(w, 1);
    ASSERT_EQ(chart->itemList.size(), 100u);
    // The first bar, one from the middle and the last stand for the hundred.
    for (int i : {0, 41, 99}) {
        SCOPED_TRACE(i);
        float v = chart->valueList[size_t(i)];
        // The random part adds at most 8 to a floor that rises with the index: bar 41 lies between
        // 42 and 50.
        EXPECT_GE(v, float(i + 1));
        EXPECT_LE(v, float(i + 9));
        CurueItem* bar = chart->itemList[size_t(i)].Get();
        EXPECT_EQ(bar->indexText->text(), std::to_string(i + 1));
        Vec2 size = RectTransform::Of(bar->gameObject())->sizeDelta();
        // Height is the value times the scale, so with times at 2 a value of 45 gives a bar 90
        // high.
        EXPECT_FLOAT_EQ(size.y, v * 2);
        EXPECT_FLOAT_EQ(size.x, 8);  // the width stays
        EXPECT_EQ(bar->barImage->color, chart->barColor);
    }
    // Updating draws new values from a lower range, at most 1 for the first bar and 100 for the
    // last. The height check that follows shows that the bars are resized too, not just the
    // values.
    chart->UpdateItems();
    for (int i : {0, 99}) EXPECT_LE(chart->valueList[size_t(i)], float(i + 1));
    EXPECT_FLOAT_EQ(RectTransform::Of(chart->itemList[99]->gameObject())->sizeDelta().y,
                    chart->valueList[99] * 2);
    Templates::RemoveAssetRoot(fixtures);
}

}  // namespace
}  // namespace loo::test
