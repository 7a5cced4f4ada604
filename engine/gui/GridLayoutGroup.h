#pragma once
// Places the active children of its object in a grid of equal cells, in sibling
// order, from the start corner along the start axis: each child is anchored to
// the top-left of the grid and given the cell size. The number of columns is
// fixed (FixedColumnCount), follows from a fixed number of rows (FixedRowCount),
// or from how many cells fit the width (Flexible). The block of cells is aligned
// in the padded rect by childAlignment.
#include "engine/core/Bind.h"
#include "engine/gui/LayoutController.h"
#include "engine/math/Vec.h"
#include "engine/render/TextMesh.h"

namespace loo {

class RectTransform;

enum class GridCorner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
enum class GridAxis { Horizontal = 0, Vertical = 1 };
enum class GridConstraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

class GridLayoutGroup : public Behaviour, public ILayoutController {
    LOO_COMPONENT(GridLayoutGroup, Behaviour)
public:
    static void Bind(TypeBuilder<GridLayoutGroup>& b);

    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    // The size that holds every cell (content fitters ask for it).
    Vec2 PreferredSize() const;
    // Columns and rows it lays the current children out in.
    int columns() const;
    int rows() const;

    int layoutOrder() const override { return 1; }
    void ApplyLayout() override;

private:
    std::vector<RectTransform*> Cells() const;
    void Counts(int n, int& cols, int& rows) const;
};

enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

// Sizes its own rect to what it holds: the grid on the same object, or else the text.
class ContentSizeFitter : public Behaviour, public ILayoutController {
    LOO_COMPONENT(ContentSizeFitter, Behaviour)
public:
    static void Bind(TypeBuilder<ContentSizeFitter>& b);

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    int layoutOrder() const override { return 0; }
    void ApplyLayout() override;
};

}  // namespace loo

LOO_ENUM(loo::GridCorner, {"UpperLeft", 0}, {"UpperRight", 1}, {"LowerLeft", 2}, {"LowerRight", 3})
LOO_ENUM(loo::GridAxis, {"Horizontal", 0}, {"Vertical", 1})
LOO_ENUM(loo::GridConstraint, {"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2})
LOO_ENUM(loo::FitMode, {"Unconstrained", 0}, {"MinSize", 1}, {"PreferredSize", 2})
