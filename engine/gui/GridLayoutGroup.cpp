/*
 * Lays out children in a grid and sizes rects to their content. Counts turns the number of
 * children and the constraint into columns and rows, and both placement and PreferredSize go
 * through it, so they agree on the grid's shape. The fitter has the lower layoutOrder, so on a
 * shared object it resizes the rect first and the grid then aligns its cells in the new size.
 */
#include "engine/gui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"

namespace loo {

void GridLayoutGroup::Bind(TypeBuilder<GridLayoutGroup>& b) {
    b.field("paddingLeft", &GridLayoutGroup::paddingLeft)
        .field("paddingRight", &GridLayoutGroup::paddingRight)
        .field("paddingTop", &GridLayoutGroup::paddingTop)
        .field("paddingBottom", &GridLayoutGroup::paddingBottom)
        .field("cellSize", &GridLayoutGroup::cellSize)
        .field("spacing", &GridLayoutGroup::spacing)
        .field("startCorner", &GridLayoutGroup::startCorner)
        .field("startAxis", &GridLayoutGroup::startAxis)
        .field("childAlignment", &GridLayoutGroup::childAlignment)
        .field("constraint", &GridLayoutGroup::constraint)
        .field("constraintCount", &GridLayoutGroup::constraintCount);
}

LOO_REGISTER(GridLayoutGroup)

std::vector<RectTransform*> GridLayoutGroup::Cells() const {
    std::vector<RectTransform*> out;
    // Skipped children take no cell, so later siblings move up to fill the place.
    for (Transform* c : transform()->children())
        if (c->gameObject()->activeSelf() && !c->gameObject()->IsDestroyed())
            if (RectTransform* r = RectTransform::Of(c->gameObject())) out.push_back(r);
    return out;
}

void GridLayoutGroup::Counts(int n, int& cols, int& rowsOut) const {
    // At least 1, because k divides below.
    int k = std::max(1, constraintCount);
    if (constraint == GridConstraint::FixedColumnCount) {
        cols = k;
        // Division rounded up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows. No children
        // still count as one row.
        rowsOut = std::max(1, (n + k - 1) / k);
        return;
    }
    if (constraint == GridConstraint::FixedRowCount) {
        rowsOut = k;
        cols = std::max(1, (n + k - 1) / k);
        return;
    }
    Vec2 size = RectTransform::Of(gameObject()) ? RectTransform::Of(gameObject())->size() : Vec2{};
    float w = size.x - paddingLeft - paddingRight, h = size.y - paddingTop - paddingBottom;
    // A line of m cells has m - 1 gaps, so one extra spacing is added to the width before
    // dividing. Width 320 with cells of 100 and spacing 10 gives 330 / 110 = 3 columns. The 0.001
    // keeps float rounding from losing a column that fits exactly.
    cols = std::max(1, int(std::floor((w + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
    rowsOut = std::max(1, int(std::floor((h + spacing.y + 0.001f) / (cellSize.y + spacing.y))));
    // Only the count along the start axis comes from the fit; the other follows from the number of
    // children, even past the edge of the rect.
    if (startAxis == GridAxis::Horizontal) rowsOut = std::max(1, (n + cols - 1) / cols);
    else cols = std::max(1, (n + rowsOut - 1) / rowsOut);
}

int GridLayoutGroup::columns() const {
    int c, r;
    Counts(int(Cells().size()), c, r);
    return c;
}
int GridLayoutGroup::rows() const {
    int c, r;
    Counts(int(Cells().size()), c, r);
    return r;
}

Vec2 GridLayoutGroup::PreferredSize() const {
    int n = int(Cells().size()), cols, rowsN;
    Counts(n, cols, rowsN);
    // One gap fewer than cells on each axis: 3 columns of 100 with spacing 10 and no padding are
    // 320 wide.
    return {paddingLeft + paddingRight + cellSize.x * float(cols) + spacing.x * float(cols - 1),
            paddingTop + paddingBottom + cellSize.y * float(rowsN) + spacing.y * float(rowsN - 1)};
}

void GridLayoutGroup::ApplyLayout() {
    RectTransform* self = RectTransform::Of(gameObject());
    if (!self) return;
    auto cells = Cells();
    int n = int(cells.size());
    if (n == 0) return;
    int cols, rowsN;
    Counts(n, cols, rowsN);
    bool horizontal = startAxis == GridAxis::Horizontal;
    int perMain = horizontal ? cols : rowsN;
    // Counts only columns and rows that hold children, so alignment centres what is there: 2
    // children in a 5-column grid make a block 2 wide.
    int usedX = horizontal ? std::clamp(cols, 1, n) : std::clamp(cols, 1, (n + perMain - 1) / perMain);
    int usedY = horizontal ? std::clamp(rowsN, 1, (n + perMain - 1) / perMain) : std::clamp(rowsN, 1, n);

    Vec2 size = self->size();
    Vec2 need{cellSize.x * float(usedX) + spacing.x * float(usedX - 1),
              cellSize.y * float(usedY) + spacing.y * float(usedY - 1)};
    int a = int(childAlignment);
    // Reads the anchor as row * 3 + column: 5 is row 1, column 2, so alignX is 1 and alignY 0.5.
    float alignX = float(a % 3) / 2, alignY = float(a / 3) / 2;  // 0 left/top .. 1 right/bottom
    // When the block is larger than the padded rect the remainder is negative, so a right-aligned
    // block spills out on the left.
    float startX = paddingLeft + (size.x - paddingLeft - paddingRight - need.x) * alignX;
    float startY = paddingTop + (size.y - paddingTop - paddingBottom - need.y) * alignY;
    bool fromRight = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
    bool fromBottom = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;

    for (int i = 0; i < n; ++i) {
        int px = horizontal ? i % perMain : i / perMain;
        int py = horizontal ? i / perMain : i % perMain;
        // Mirrors within the used block, so an incomplete last row leaves its gap on the left.
        if (fromRight) px = usedX - 1 - px;
        if (fromBottom) py = usedY - 1 - py;
        float left = startX + (cellSize.x + spacing.x) * float(px);
        float top = startY + (cellSize.y + spacing.y) * float(py);
        RectTransform* c = cells[size_t(i)];
        Vec2 pv = c->pivot();
        // Setters are called only for values that differ, since layout runs every frame and is
        // usually already settled.
        if (c->anchorMin() != Vec2{0, 1} || c->anchorMax() != Vec2{0, 1}) c->SetAnchors({0, 1}, {0, 1});
        if (c->sizeDelta() != cellSize) c->SetSizeDelta(cellSize);
        // Offsets run down from the top, anchored positions run up, hence the minus. A centred
        // pivot in a 100 cell at left 110, top 0 lands at (160, -50).
        Vec2 at{left + pv.x * cellSize.x, -(top + (1 - pv.y) * cellSize.y)};
        if (c->anchoredPosition() != at) c->SetAnchoredPosition(at);
    }
}

void ContentSizeFitter::Bind(TypeBuilder<ContentSizeFitter>& b) {
    b.field("horizontalFit", &ContentSizeFitter::horizontalFit).field("verticalFit", &ContentSizeFitter::verticalFit);
}

LOO_REGISTER(ContentSizeFitter)

void ContentSizeFitter::ApplyLayout() {
    RectTransform* rt = RectTransform::Of(gameObject());
    if (!rt || (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained)) return;
    Vec2 want;
    // An enabled grid takes precedence over text on the same object.
    if (auto* grid = GetComponent<GridLayoutGroup>(); grid && grid->enabled()) want = grid->PreferredSize();
    else if (auto* text = GetComponent<Text>()) want = text->PreferredSize();
    else return;
    Vec2 size = rt->size();
    // An unconstrained axis keeps its current size.
    if (horizontalFit != FitMode::Unconstrained) size.x = want.x;
    if (verticalFit != FitMode::Unconstrained) size.y = want.y;
    if (size != rt->size()) rt->SetSize(size);
}

}  // namespace loo
