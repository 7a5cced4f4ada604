/*
 * Draws a sprite, or a flat colour where none is set, into the element's rect. DrawGui picks the
 * path: sliced, filled, or the simple one, which also takes a sliced image without a sprite or
 * border. Each path has GuiDrawState place a rectangle given in local units on the screen and
 * stops if it is not visible. Local y points up and screen y down, so rotation and vertical
 * texture offsets are inverted.
 */
#include "engine/gui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/gui/GuiDraw.h"
#include "engine/render/Renderer.h"

namespace loo {

// fillAmount is bound through its accessors, so bound writes are clamped; the other values are
// plain fields.
void Image::Bind(TypeBuilder<Image>& b) {
    b.field("sprite", &Image::sprite)
        .field("type", &Image::type)
        .field("preserveAspect", &Image::preserveAspect)
        .field("sliceBorder", &Image::sliceBorder)
        .field("fillMethod", &Image::fillMethod)
        .field("fillOrigin", &Image::fillOrigin)
        .property("fillAmount", &Image::GetFillAmount, &Image::SetFillAmount)
        .op("SetNativeSize", &Image::SetNativeSize);
}

LOO_REGISTER(Image)

void Image::SetFillAmount(float f) { fillAmount = std::clamp(f, 0.0f, 1.0f); }

bool Image::SetNativeSize() {
    if (sprite.empty()) {
        Log::Warn("Image.SetNativeSize on {}: no sprite", name());
        return false;
    }
    // The renderer's library knows the art it draws; without one, the describing catalogue.
    Renderer* r = Renderer::For(world());
    SpriteLibrary& lib = r ? r->context().sprites() : SpriteLibrary::Catalog();
    const SpriteInfo* info = lib.Find(sprite.path);
    if (!info) return false;  // the library logs a missing sprite once
    rectTransform()->SetSize(info->size);
    return true;
}

namespace {
// A filled quad that may be rotated (FillRect cannot rotate).
void FillPlaced(RenderContext& ctx, const GuiPlacement& p, Color c) {
    if (p.angle == 0) {
        ctx.FillRect(p.dst, c);
        return;
    }
    // The pivot is a fraction of dst, so this is the turning point in screen pixels.
    Vec2 piv{p.dst.x + p.pivot.x * p.dst.w, p.dst.y + p.pivot.y * p.dst.h};
    float a = -p.angle * 3.14159265f / 180.0f;  // screen y is down
    float cs = std::cos(a), sn = std::sin(a);
    auto rot = [&](float x, float y) {
        Vec2 d{x - piv.x, y - piv.y};
        return Vec2{piv.x + d.x * cs - d.y * sn, piv.y + d.x * sn + d.y * cs};
    };
    Vertex v[4] = {{rot(p.dst.x, p.dst.y), c, {0, 0}},
                   {rot(p.dst.right(), p.dst.y), c, {1, 0}},
                   {rot(p.dst.right(), p.dst.bottom()), c, {1, 1}},
                   {rot(p.dst.x, p.dst.bottom()), c, {0, 1}}};
    int idx[6] = {0, 1, 2, 0, 2, 3};
    ctx.DrawGeometry(v, 4, idx, 6);
}
}  // namespace

void Image::DrawGui(GuiDrawState& s) {
    RectTransform* rt = rectTransform();
    GuiRect local = rt->rect();
    Color c = DrawColor(s);
    if (c.a <= 0) return;
    if (type == ImageType::Sliced && !sprite.empty() && sliceBorder > 0) return DrawSliced(s, local, c);
    if (type == ImageType::Filled) return DrawFilled(s, local, c);
    if (sprite.empty()) {
        GuiPlacement p = s.Place(*rt, local);
        if (p.visible) FillPlaced(s.ctx, p, c);
        return;
    }
    if (preserveAspect) {
        if (const SpriteInfo* info = s.ctx.sprites().Find(sprite.path); info && info->size.x > 0 && info->size.y > 0) {
            // The smaller ratio makes both sides fit: a 50 x 50 sprite in a 200 x 100 rect gets k
            // = 2, so it is drawn 100 x 100 and moved 50 to the right to centre it.
            float k = std::min(local.w / info->size.x, local.h / info->size.y);
            Vec2 sz = info->size * k;
            local = {local.x + (local.w - sz.x) / 2, local.y + (local.h - sz.y) / 2, sz.x, sz.y};
        }
    }
    GuiPlacement p = s.Place(*rt, local);
    if (!p.visible) return;
    TexturePtr tex = s.ctx.sprites().Texture(sprite.path, p.dst.w, p.dst.h);
    if (tex) s.ctx.DrawTexture(tex, p.dst, c, p.angle, p.pivot, p.flip);
}

void Image::DrawSliced(GuiDrawState& s, const GuiRect& local, Color c) {
    GuiPlacement p = s.Place(*rectTransform(), local);
    const SpriteInfo* info = s.ctx.sprites().Find(sprite.path);
    if (!p.visible || !info || info->size.x <= 0 || info->size.y <= 0) return;
    float k = p.dst.w / local.w;  // screen pixels per unit
    // Requested at the whole sprite's on-screen scale, not the rect's size, because the corners
    // must not stretch with the rect.
    TexturePtr tex = s.ctx.sprites().Texture(sprite.path, info->size.x * k, info->size.y * k);
    if (!tex) return;
    float tw = float(tex->width()), th = float(tex->height());
    // Whole pixels on both sides: fractional edges leave seams between the nine parts
    // whenever the canvas is scaled.
    float sb = std::floor(std::min({sliceBorder * tw / info->size.x, tw / 2, th / 2}));  // texture pixels
    // A border of 10 at 1.5 pixels per unit gives 15. The caps at half the width and height shrink
    // the corners in a rect too small for two full borders.
    float db = std::round(std::min({sliceBorder * k, p.dst.w / 2, p.dst.h / 2}));      // screen pixels
    float sx[4] = {0, sb, tw - sb, tw}, sy[4] = {0, sb, th - sb, th};
    // The outer edges are rounded, not the sizes, and neighbouring parts take their shared edge
    // from the same array entry, so no gap opens between them.
    float left = std::round(p.dst.x), top = std::round(p.dst.y);
    float right = std::round(p.dst.right()), bottom = std::round(p.dst.bottom());
    float dx[4] = {left, left + db, right - db, right}, dy[4] = {top, top + db, bottom - db, bottom};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            RectF src{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
            RectF dst{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
            // Parts with no extent are skipped: in a narrow rect the borders can meet, or overlap
            // by a pixel after rounding.
            if (src.w > 0 && src.h > 0 && dst.w > 0 && dst.h > 0) s.ctx.DrawTextureRegion(tex, src, dst, c);
        }
}

void Image::DrawFilled(GuiDrawState& s, const GuiRect& local, Color c) {
    // Clamped again because fillAmount is public and can be assigned without SetFillAmount.
    float a = std::clamp(fillAmount, 0.0f, 1.0f);
    if (a <= 0) return;
    // The whole rect is placed as well, because the texture is requested at full size whatever the
    // fill.
    GuiPlacement full = s.Place(*rectTransform(), local);
    if (!full.visible) return;
    GuiRect part = local;
    bool horizontal = fillMethod == FillMethod::Horizontal;
    if (horizontal) {
        part.w = local.w * a;
        // Pins the far edge: x = 0, w = 200 and a = 0.25 give a part 50 wide starting at 150.
        if (fillOrigin == 1) part.x = local.x + local.w - part.w;
    } else {
        part.h = local.h * a;
        if (fillOrigin == 1) part.y = local.y + local.h - part.h;
    }
    GuiPlacement p = s.Place(*rectTransform(), part);
    if (!p.visible) return;
    if (sprite.empty()) return FillPlaced(s.ctx, p, c);
    TexturePtr tex = s.ctx.sprites().Texture(sprite.path, full.dst.w, full.dst.h);
    if (!tex) return;
    // For a vertical fill of 0.25 from the bottom, src starts at 0.75 * th and is 0.25 * th high,
    // so the picture is cut off rather than squeezed.
    float tw = float(tex->width()), th = float(tex->height());
    // The same part of the texture as of the rect (texture rows run top-down).
    RectF src{(part.x - local.x) / local.w * tw, (1 - (part.y - local.y + part.h) / local.h) * th,
              part.w / local.w * tw, part.h / local.h * th};
    s.ctx.DrawTextureRegion(tex, src, p.dst, c, p.angle, p.pivot, p.flip);
}

}  // namespace loo
