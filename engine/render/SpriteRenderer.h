#pragma once
// Draws a sprite at its object's world position, rotation (z) and lossy scale,
// placed by the sprite's pivot and sized by its pixels per unit. A negative
// scale mirrors like the flip switches do.
#include "engine/math/Color.h"
#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

namespace loo {

class SpriteRenderer : public Drawable {
    LOO_COMPONENT(SpriteRenderer, Drawable)
public:
    static void Bind(TypeBuilder<SpriteRenderer>& b);

    SpriteRef sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    void SetSprite(std::string name) { sprite.path = std::move(name); }
    void SetFlipX(bool on) { flipX = on; }
    void SetAlpha(float a) { color.a = a; }

    // World-space size of the sprite as drawn (native size / ppu x lossy scale); zero when missing.
    Vec2 WorldSize() const;

    void Draw(const DrawView& view) override;
};

}  // namespace loo
