#include <gtest/gtest.h>

#include <cmath>

#include "engine/gui/GridLayoutGroup.h"
#include "tests/engine/gui/GuiFixture.h"

namespace loo::test {
namespace {

void ExpectRect(const GuiRect& r, GuiRect want, const std::string& what) {
    EXPECT_NEAR(r.x, want.x, 0.01) << what;
    EXPECT_NEAR(r.y, want.y, 0.01) << what;
    EXPECT_NEAR(r.w, want.w, 0.01) << what;
    EXPECT_NEAR(r.h, want.h, 0.01) << what;
}

struct ScreenCase {
    int w, h;
    float match;
    float scale;  // screen pixels per reference pixel, worked out by hand
};

TEST(GuiLayout, AnchoredElementsFollowTheScreenUnderTheScaler) {
    const ScreenCase cases[] = {
        {1334, 750, 0, 1.0f},
        {1920, 1080, 0, 1920.0f / 1334},
        {1920, 1080, 0.5f, std::sqrt((1920.0f / 1334) * (1080.0f / 750))},
        {2340, 1080, 1, 1080.0f / 750},  // a long phone keeps the reference height
        {1024, 768, 0, 1024.0f / 1334},  // a 4:3 tablet keeps the reference width
    };
    for (const auto& c : cases) {
        std::string what = std::to_string(c.w) + "x" + std::to_string(c.h) + " match " + std::to_string(c.match);
        GuiScene s(c.w, c.h, c.match);
        float k = c.scale, W = float(c.w), H = float(c.h);
        auto* corner = RectTransform::Of(s.Element("Corner", {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {96, 96}));
        auto* lowerLeft = RectTransform::Of(s.Element("LowerLeft", {0, 0}, {0, 0}, {0, 0}, {20, 20}, {96, 96}));
        auto* fill = RectTransform::Of(s.Element("Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}));
        auto* inset = RectTransform::Of(s.Element("Inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}));
        auto* child = RectTransform::Of(s.Element("Child", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {20, 20}, inset->gameObject()));
        s.Layout();
        EXPECT_NEAR(s.canvas->scaleFactor(), k, 1e-4) << what;
        ExpectRect(corner->WorldRect(), {W - 116 * k, H - 116 * k, 96 * k, 96 * k}, what + " corner");
        ExpectRect(lowerLeft->WorldRect(), {20 * k, 20 * k, 96 * k, 96 * k}, what + " lower left");
        ExpectRect(fill->WorldRect(), {0, 0, W, H}, what + " stretched");
        ExpectRect(inset->WorldRect(), {20 * k, 20 * k, W - 40 * k, H - 40 * k}, what + " inset");
        ExpectRect(child->WorldRect(), {30 * k, 30 * k, 20 * k, 20 * k}, what + " child of inset");
        // The GUI's world position is the screen point.
        EXPECT_NEAR(corner->transform()->position().x, W - 20 * k, 0.01) << what;
    }
}

TEST(GuiLayout, ScreenResizeKeepsAnchoredPositions) {
    GuiScene s(1334, 750);
    auto* corner = RectTransform::Of(s.Element("Corner", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {50, 50}));
    s.Frame();
    Screen::Set(2000, 750);
    s.Frame();
    EXPECT_EQ(corner->anchoredPosition(), Vec2(-10, 10));
    float k = 2000.0f / 1334;
    ExpectRect(corner->WorldRect(), {2000 - 60 * k, 10 * k, 50 * k, 50 * k}, "after resize");
}

TEST(GuiLayout, DirectTransformMovesAreAdopted) {
    GuiScene s;
    auto* rt = RectTransform::Of(s.Element("E", {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {40, 40}));
    // A tween or drag handle writes the world position (screen pixels) directly.
    rt->transform()->SetPosition({300, 200, 0});
    EXPECT_EQ(rt->anchoredPosition(), Vec2(300, 200));
    s.Frame();
    EXPECT_EQ(rt->transform()->position().xy(), Vec2(300, 200)) << "the layout pass must not undo the move";
    // Changing the size keeps the adopted position.
    rt->SetSizeDelta({80, 80});
    EXPECT_EQ(rt->WorldCenter(), Vec2(300, 200));
}

TEST(GuiLayout, PanelReparentedAndReCentredFillsTheCanvas) {
    // What the panel cache does with a panel: under the canvas, local (0,0,0), scale 1, size delta 0.
    GuiScene s(1920, 1080);
    GameObject* holder = s.world.CreateObject("Holder");
    holder->transform()->SetPosition({5000, 5000, 0});
    GameObject* panel = s.world.CreateObject("Panel", holder->transform());
    auto* rt = panel->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({-300, -300});
    panel->transform()->SetParent(s.canvas->transform(), true);
    panel->transform()->SetLocalPosition({0, 0, 0});
    panel->transform()->SetLocalScale({1, 1, 1});
    rt->SetSizeDelta({0, 0});
    s.Frame();
    ExpectRect(rt->WorldRect(), {0, 0, 1920, 1080}, "panel");
}

TEST(GuiLayout, TemplateFieldsInAnyOrderGiveTheSameLayout) {
    // The loader sets fields in template order; the transform's own position is not a layout.
    GuiScene s;
    GameObject* g = s.world.CreateObject("E", s.canvas->transform());
    g->transform()->SetLocalPosition({999, 999, 3});
    auto* rt = g->AddComponent<RectTransform>();
    rt->SetAnchoredPosition({-20, -20});
    rt->SetSizeDelta({96, 96});
    rt->SetPivot({1, 1});
    rt->SetAnchors({1, 1}, {1, 1});
    s.Frame();
    ExpectRect(rt->WorldRect(), {1334 - 116, 750 - 116, 96, 96}, "corner");
    EXPECT_EQ(g->transform()->localPosition().z, 3) << "z is left alone";
}

// The layout pass hands each rect its parent's rect on the way down; what it writes must be
// what every rect works out for itself by walking up (Refresh), also across an object
// without a rect, under a fitter that resizes its object during the pass, and after the
// screen changes size behind the rects' backs.
TEST(GuiLayout, LayoutPassAgreesWithEachRectsOwnLookUp) {
    GuiScene s(1334, 750);
    GameObject* frame = s.Element("Frame", {0, 0}, {1, 1}, {0.2f, 0.7f}, {15, -8}, {-60, -40});
    GameObject* list = s.Element("List", {0, 1}, {1, 1}, {0.5f, 0.5f}, {0, -10}, {-20, 0}, frame);
    auto* grid = list->AddComponent<GridLayoutGroup>();
    grid->cellSize = {80, 60};
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 2;
    list->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    std::vector<GameObject*> all{frame, list};
    for (int i = 0; i < 5; ++i) all.push_back(s.Element("Cell" + std::to_string(i), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}, list));
    all.push_back(s.Element("Badge", {1, 0}, {1, 0}, {1, 0}, {-4, 4}, {30, 30}, all.back()));
    GameObject* plain = s.world.CreateObject("Plain", frame->transform());
    all.push_back(s.Element("UnderPlain", {0.5f, 0.5f}, {1, 1}, {0, 0}, {7, 9}, {10, 10}, plain));
    all.push_back(s.Element("Deep", {0, 0}, {1, 1}, {1, 1}, {-3, 2}, {-4, -6}, all.back()));

    for (Vec2 screen : {Vec2{1334, 750}, Vec2{1024, 768}, Vec2{2340, 1080}}) {
        Screen::Set(int(screen.x), int(screen.y));
        grid->cellSize.y += 10;  // the fitter resizes the list inside the next pass
        s.Frame();
        std::vector<Vec3> byPass;
        for (GameObject* g : all) byPass.push_back(g->transform()->localPosition());
        for (GameObject* g : all) RectTransform::Of(g)->Refresh();  // parents first
        for (size_t i = 0; i < all.size(); ++i) {
            Vec3 own = all[i]->transform()->localPosition();
            EXPECT_NEAR(byPass[i].x, own.x, 1e-3) << all[i]->name() << " at " << screen.x;
            EXPECT_NEAR(byPass[i].y, own.y, 1e-3) << all[i]->name() << " at " << screen.x;
        }
    }
    EXPECT_NEAR(RectTransform::Of(list)->size().y, 3 * 90, 1e-3) << "the fitter ran";
}

}  // namespace
}  // namespace loo::test
