/*
 * Drives DragHandle, ScrollRect and GridLayoutGroup with injected finger and wheel input and
 * checks where the elements end up. Input is queued by the GuiScene helpers and takes effect at
 * the next Frame, so a gesture is written as Down, Frame, Move, Frame, Up, Frame. The scenes use a
 * 1334 x 750 screen, where one canvas unit is one pixel, so distances moved by the pointer compare
 * directly with anchored positions. The grid cases need geometry alone and call Layout instead of
 * running frames.
 */
#include <gtest/gtest.h>

#include "engine/gui/Button.h"
#include "engine/gui/DragHandle.h"
#include "engine/gui/GridLayoutGroup.h"
#include "engine/gui/ScrollRect.h"
#include "tests/engine/gui/GuiFixture.h"

namespace loo::test {
namespace {

// The box is grabbed 30 right of and 20 below its centre, so while the drag lasts the centre must
// stay at the pointer plus (-30, 20). A handle that snapped its centre to the pointer would fail
// at the first step.
TEST(GuiDrag, HandleKeepsTheGrabPointUnderThePointer) {
    GuiScene s;
    GameObject* btn = s.Box("Pause", {-300, 0}, {100, 100});
    auto* drag = btn->AddComponent<DragHandle>();
    auto* button = btn->AddComponent<Button>();
    int clicks = 0, begins = 0, ends = 0;
    button->onClick.AddListener(nullptr, "count", [&] { ++clicks; });
    drag->onBeginDrag.AddListener(nullptr, "b", [&] { ++begins; });
    drag->onEndDrag.AddListener(nullptr, "e", [&] { ++ends; });
    s.Frame();
    Vec2 centre = s.Centre(btn);
    Vec2 grab = centre + Vec2{30, -20};  // off-centre
    s.Down(0, grab);
    s.Frame();
    for (int i = 1; i <= 10; ++i) {
        // Targets are measured from the grab point and not from the previous step, so an error
        // that builds up over the ten moves shows as a growing offset. The last one is (400, 150)
        // from the grab.
        s.Move(0, grab + Vec2{40.0f * float(i), 15.0f * float(i)});
        s.Frame();
        Vec2 offset = s.Centre(btn) - (grab + Vec2{40.0f * float(i), 15.0f * float(i)});
        EXPECT_NEAR(offset.x, -30, 1e-3) << "step " << i;
        EXPECT_NEAR(offset.y, 20, 1e-3) << "step " << i;
    }
    s.Up(0);
    s.Frame();
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(clicks, 0) << "a drag is no click";
    EXPECT_NEAR(RectTransform::Of(btn)->anchoredPosition().x, -300 + 400, 1e-3) << "the layout keeps where it was put";

    // Switched off, it stays put.
    drag->SetEnabled(false);
    // Measured again because the first drag moved the box; the second gesture has to start on it
    // to prove anything.
    Vec2 before = s.Centre(btn);
    s.Down(0, before);
    s.Frame();
    s.Move(0, before + Vec2{200, 0});
    s.Frame();
    s.Up(0);
    s.Frame();
    EXPECT_EQ(s.Centre(btn), before);
}

// The pointer goes far beyond the bottom right corner, and the box must stop with its edges on the
// screen's edges: right edge at 1334, bottom at 0, since y points up. The finger is still down
// when this is checked, so the limit holds during the drag and not just after release.
TEST(GuiDrag, HandleStaysOnScreen) {
    GuiScene s;
    GameObject* btn = s.Box("Tip", {0, 0}, {100, 100});
    btn->AddComponent<DragHandle>();
    s.Frame();
    Vec2 c = s.Centre(btn);
    s.Down(0, c);
    s.Frame();
    s.Move(0, {5000, -5000});
    s.Frame();
    GuiRect r = RectTransform::Of(btn)->WorldRect();
    EXPECT_NEAR(r.x + r.w, 1334, 1e-3);
    EXPECT_NEAR(r.y, 0, 1e-3);
}

// A scrollable list whose content is taller than its view. The grid places the items, the fitter
// takes the content's height from the grid, and the scroll view moves the content; the closing
// Frame lets this settle before a test reads positions.
struct ListScene : GuiScene {
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<GameObject*> items;
    ListScene() {
        // A 400 x 300 view over a grid of 3 columns x 6 rows of 100 x 100 cells.
        GameObject* view = Box("View", {0, 0}, {400, 300});
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        // Without inertia the content rests where the finger left it, so the tests can compare
        // exact positions straight after the release.
        scroll->inertia = false;
        // Anchored across the view's top edge with the pivot at its own top, the content has
        // anchoredPosition().y of 0 when scrolled to the start, and the value grows as the content
        // moves up.
        GameObject* c = Element("Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}, view);
        content = RectTransform::Of(c);
        auto* grid = c->AddComponent<GridLayoutGroup>();
        grid->cellSize = {100, 100};
        grid->spacing = {10, 10};
        grid->constraint = GridConstraint::FixedColumnCount;
        grid->constraintCount = 3;
        grid->paddingTop = 5;
        c->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
        // The 1 x 1 size is a placeholder: the grid gives its children the cell size.
        for (int i = 0; i < 18; ++i) items.push_back(Box("Item" + std::to_string(i), {0, 0}, {1, 1}, c));
        scroll->content = content;
        Frame();
    }
};

TEST(GuiScroll, DragMovesTheContentWithinItsLimits) {
    ListScene s;
    // Top padding, six rows and five gaps make 655, so with a 300 high view the content can travel
    // 655 - 300 = 355.
    float height = 5 + 6 * 100 + 5 * 10;
    EXPECT_NEAR(s.content->size().y, height, 1e-3) << "the fitter sizes the content to the grid";
    Vec2 top = s.Centre(s.items[0]);
    s.Down(0, top);
    s.Frame();
    s.Move(0, top + Vec2{0, 120});
    s.Frame();
    s.Up(0);
    s.Frame();
    EXPECT_NEAR(s.content->anchoredPosition().y, 120, 1e-3);
    // Far past the end: the bottom of the content meets the bottom of the view.
    Vec2 p = s.Centre(s.items[4]);
    // Item 4 is in the second row, its centre 5 + 100 + 10 + 50 = 165 below the content's top.
    // After scrolling by 120 it lies 45 below the top of the view, so the press lands inside it;
    // item 0 has by now moved out above.
    s.Down(0, p);
    s.Frame();
    s.Move(0, p + Vec2{0, 5000});
    s.Frame();
    s.Up(0);
    s.Frame();
    EXPECT_NEAR(s.content->anchoredPosition().y, height - 300, 1e-3);
    EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 0, 1e-4);
    // The wheel scrolls back up, and not past the top.
    for (int i = 0; i < 40; ++i) {
        // The wheel acts at the mouse position, so the mouse is put over the view, which stays
        // still while its content moves. Forty notches must cover the 355 units, about 9 each at
        // least; the surplus tests the stop at the top.
        s.input().InjectMouseMove(s.Centre(s.scroll->gameObject()));
        s.input().InjectScroll(1);
        s.Frame();
    }
    EXPECT_NEAR(s.content->anchoredPosition().y, 0, 1e-3);
}

TEST(GuiScroll, DragOnAButtonInTheListScrollsAndDoesNotClick) {
    ListScene s;
    auto* b = s.items[1]->AddComponent<Button>();
    int clicks = 0;
    b->onClick.AddListener(nullptr, "c", [&] { ++clicks; });
    Vec2 p = s.Centre(s.items[1]);
    s.Down(0, p);
    // This frame lets the button receive the press, so the next check can tell a press that was
    // taken away from one that never arrived.
    s.Frame();
    EXPECT_TRUE(b->isPressed());
    s.Move(0, p + Vec2{0, 60});
    s.Frame();
    EXPECT_FALSE(b->isPressed()) << "the scroll view took the pointer over";
    s.Up(0);
    s.Frame();
    EXPECT_EQ(clicks, 0);
    // The full 60 units count, including the part of the movement that turned the press into a
    // drag.
    EXPECT_NEAR(s.content->anchoredPosition().y, 60, 1e-3);
}

struct GridCase {
    GridCorner corner;
    GridAxis axis;
    int index;
    Vec2 topLeft;  // of cell `index`, from the grid's top-left, canvas units (y down)
};

// Six 100 x 100 cells with gaps of 10 fill the 320 x 210 grid exactly as 3 columns by 2 rows, so
// positions are multiples of 110. Index 4 in horizontal order is column 1 of row 1, at (110, 110);
// index 1 in vertical order is the second cell down, at (0, 110).
TEST(GuiGrid, CellsFollowTheStartCornerAndAxis) {
    const GridCase cases[] = {
        {GridCorner::UpperLeft, GridAxis::Horizontal, 4, {110, 110}},
        {GridCorner::UpperRight, GridAxis::Horizontal, 0, {220, 0}},
        {GridCorner::LowerLeft, GridAxis::Horizontal, 0, {0, 110}},
        {GridCorner::UpperLeft, GridAxis::Vertical, 1, {0, 110}},
        {GridCorner::LowerRight, GridAxis::Vertical, 0, {220, 110}},
    };
    for (auto& c : cases) {
        GuiScene s;
        GameObject* g = s.Element("Grid", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {320, 210});
        auto* grid = g->AddComponent<GridLayoutGroup>();
        grid->cellSize = {100, 100};
        grid->spacing = {10, 10};
        grid->startCorner = c.corner;
        grid->startAxis = c.axis;
        // The fixed count runs along the start axis: 3 columns for horizontal, 2 rows for
        // vertical. Both give the same 3 x 2 block, so one set of offsets serves both.
        grid->constraint = c.axis == GridAxis::Horizontal ? GridConstraint::FixedColumnCount : GridConstraint::FixedRowCount;
        grid->constraintCount = c.axis == GridAxis::Horizontal ? 3 : 2;
        std::vector<GameObject*> cells;
        for (int i = 0; i < 6; ++i) cells.push_back(s.Box("C" + std::to_string(i), {0, 0}, {1, 1}, g));
        s.Layout();
        GuiRect gr = RectTransform::Of(g)->WorldRect();
        GuiRect cr = RectTransform::Of(cells[size_t(c.index)])->WorldRect();
        EXPECT_NEAR(cr.x - gr.x, c.topLeft.x, 1e-3) << int(c.corner) << "/" << int(c.axis);
        // World rects have y up with the origin at the bottom, so the distance down is top edge
        // minus top edge. A cell in the lower row shares the grid's bottom: 210 - 100 = 110.
        EXPECT_NEAR(gr.y + gr.h - (cr.y + cr.h), c.topLeft.y, 1e-3) << int(c.corner) << "/" << int(c.axis);
        EXPECT_NEAR(cr.w, 100, 1e-3);
    }
}

}  // namespace
}  // namespace loo::test
