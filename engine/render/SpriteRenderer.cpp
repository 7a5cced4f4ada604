/*
 * Places a sprite in pixels from its object's transform: world size times the view's pixels per
 * unit gives the rectangle, the pivot ties it to the object's position, and the library supplies a
 * texture for that size. WorldSize gives the same extent in world units and also works without a
 * renderer.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/DrawAngle.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"

namespace loo {

LOO_REGISTER(SpriteRenderer)

void SpriteRenderer::Bind(TypeBuilder<SpriteRenderer>& b) {
    b.field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY)
        .op("SetSprite", &SpriteRenderer::SetSprite)
        .op("SetFlipX", &SpriteRenderer::SetFlipX)
        .op("SetAlpha", &SpriteRenderer::SetAlpha);
}

Vec2 SpriteRenderer::WorldSize() const {
    if (sprite.empty()) return {};
    // The drawing library when there is one; else the describing catalog (headless game logic).
    Renderer* r = Renderer::For(world());
    const SpriteInfo* info = r ? r->context().sprites().Find(sprite.path) : nullptr;
    // Exists is asked first because Find would log a missing name.
    if (!r && SpriteLibrary::Catalog().Exists(sprite.path)) info = SpriteLibrary::Catalog().Find(sprite.path);
    if (!info) return {};
    Vec3 s = transform()->lossyScale();
    return {info->worldSize().x * std::fabs(s.x), info->worldSize().y * std::fabs(s.y)};
}

void SpriteRenderer::Draw(const DrawView& view) {
    if (sprite.empty() || color.a <= 0) return;
    const SpriteInfo* info = view.ctx.sprites().Find(sprite.path);
    if (!info) return;
    const Transform* t = transform();
    Vec3 scale = t->lossyScale();
    float pw = info->worldSize().x * std::fabs(scale.x) * view.ppu;
    float ph = info->worldSize().y * std::fabs(scale.y) * view.ppu;
    // Under half a pixel on either side there is nothing worth rasterising.
    if (pw < 0.5f || ph < 0.5f) return;
    // A negative scale mirrors about the pivot, as the flip switches do.
    bool fx = flipX != (scale.x < 0), fy = flipY != (scale.y < 0);
    Vec2 pivot{info->pivot.x, 1 - info->pivot.y};  // from the top-left, y down
    // The picture is mirrored inside its rectangle, so the pivot must be mirrored too or the art
    // would shift sideways.
    if (fx) pivot.x = 1 - pivot.x;
    if (fy) pivot.y = 1 - pivot.y;
    Vec2 at = view.ToPixel(t->position().xy());
    // A 70 x 90 pixel sprite with manifest pivot [0.5, 0] has pivot (0.5, 1) here; at pixel (200,
    // 300) its top-left is (165, 210), which puts its bottom centre on the object.
    RectF dst{at.x - pivot.x * pw, at.y - pivot.y * ph, pw, ph};
    Flip flip = (fx ? Flip::X : Flip::None) | (fy ? Flip::Y : Flip::None);
    float angle = DrawAngleDegrees(t, scale.x < 0);
    view.ctx.DrawTexture(view.ctx.sprites().Texture(sprite.path, pw, ph), dst, color, angle, pivot, flip);
}

}  // namespace loo
