/*
 * Computes a rectangle overlap from the inner edges; rectangles that merely touch give zero size,
 * and sizes never go negative.
 */
#include "engine/render/RenderTypes.h"

#include <algorithm>

namespace loo {

RectF RectF::Intersect(const RectF& a, const RectF& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.right(), b.right()), y1 = std::min(a.bottom(), b.bottom());
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace loo
