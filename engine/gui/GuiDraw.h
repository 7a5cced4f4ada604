#pragma once
// What a GUI element needs to draw itself: the render context and what the
// elements above it pass down (canvas-group alpha, visual offsets, clipping is
// on the context's clip stack). Converts GUI world space (screen pixels, y up)
// into the render API's pixels (y down).
#include "engine/gui/RectTransform.h"
#include "engine/math/Color.h"
#include "engine/render/RenderContext.h"

namespace loo {

struct GuiPlacement {
    RectF dst;            // render pixels, before rotation
    float angle = 0;      // degrees counter-clockwise
    Vec2 pivot{0.5f, 0.5f};  // the rotation point as a fraction of dst from its top-left
    Flip flip = Flip::None;
    bool visible = false; // false when scaled to nothing
};

struct GuiDrawState {
    RenderContext& ctx;
    float alpha = 1;  // product of the canvas groups above
    Vec2 offset;      // sum of the visual offsets above, screen pixels (y up)

    float height() const { return float(ctx.height()); }
    Vec2 ToPixel(Vec2 gui) const { return {gui.x + offset.x, height() - (gui.y + offset.y)}; }
    // Where a rect given in an element's own units lands on screen.
    GuiPlacement Place(const RectTransform& rt, GuiRect local) const;
};

// Colours multiply channel by channel.
inline Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace loo
