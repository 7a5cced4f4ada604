/*
 * Maps a rect in an element's own units to the pixel rectangle, flips and rotation the renderer
 * draws with.
 */
#include "engine/gui/GuiDraw.h"

#include <cmath>

namespace loo {

GuiPlacement GuiDrawState::Place(const RectTransform& rt, GuiRect local) const {
    GuiPlacement p;
    const Transform* t = rt.transform();
    Vec3 s = t->lossyScale();
    float sx = std::fabs(s.x), sy = std::fabs(s.y);
    if (sx == 0 || sy == 0 || local.w <= 0 || local.h <= 0) return p;
    // A negative scale mirrors the rect about the pivot.
    float lx = s.x < 0 ? -(local.x + local.w) : local.x;
    float ly = s.y < 0 ? -(local.y + local.h) : local.y;
    if (s.x < 0) p.flip = p.flip | Flip::X;
    if (s.y < 0) p.flip = p.flip | Flip::Y;
    Vec2 pw = ToPixel(t->position().xy());
    // The top edge is ly + h above the pivot: with ly -20, h 40, scale 2 and the pivot at pixel
    // 100, it is 100 - 40 = 60.
    p.dst = {pw.x + lx * sx, pw.y - (ly + local.h) * sy, local.w * sx, local.h * sy};
    p.pivot = {(pw.x - p.dst.x) / p.dst.w, (pw.y - p.dst.y) / p.dst.h};
    p.angle = t->eulerAngles().z;
    if (std::fabs(p.angle) < 1e-4f || std::fabs(std::fabs(p.angle) - 360) < 1e-4f) p.angle = 0;
    p.visible = true;
    return p;
}

}  // namespace loo
