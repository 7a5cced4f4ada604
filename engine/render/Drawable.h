#pragma once
// Base of everything the world renderer draws. Draw order: sortingOrder
// (lower first), then depth (higher world z is farther, drawn first), then the
// order the components were made.
#include "engine/core/Bind.h"

namespace loo {

class RenderContext;
class Camera;

// What a drawable needs to place itself on screen.
struct DrawView {
    RenderContext& ctx;
    const Camera& camera;
    Vec2 camPos;  // camera world position
    float ppu;    // screen pixels per world unit
    Vec2 half;    // half the output size in pixels
    Vec2 ToPixel(Vec2 world) const {
        return {half.x + (world.x - camPos.x) * ppu, half.y - (world.y - camPos.y) * ppu};
    }
};

class Drawable : public Behaviour {
    LOO_COMPONENT(Drawable, Behaviour)
public:
    static void Bind(TypeBuilder<Drawable>& b);

    int sortingOrder = 0;

    virtual void Draw(const DrawView& view) = 0;
};

}  // namespace loo
