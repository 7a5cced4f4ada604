/*
 * Carries out drawing requests as SDL renderer calls on one frame texture, which Present copies to
 * the renderer's own output. BeginFrame selects that texture and resets the clip stack and call
 * count before a frame is drawn. Sprites and text both end up in DrawTextureRegion, outlines in
 * FillRect, and lines in DrawGeometry. The clip stack lives here and only its top is handed to
 * SDL. Textures made here share m_life, which the destructor drops last.
 */
#include "engine/render/RenderContext.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace loo {

namespace {

// Clamps before scaling, since converting an out-of-range float to uint8_t is undefined. The added
// 0.5 rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
uint8_t Byte(float v) {
    return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

SDL_RendererFlip ToSdl(Flip f) {
    int r = SDL_FLIP_NONE;
    if (HasFlag(f, Flip::X)) r |= SDL_FLIP_HORIZONTAL;
    if (HasFlag(f, Flip::Y)) r |= SDL_FLIP_VERTICAL;
    return SDL_RendererFlip(r);
}

// The modulation stays on the texture after the draw, so DrawTextureRegion sets it again on every
// draw.
void Tint(SDL_Texture* t, Color c) {
    SDL_SetTextureColorMod(t, Byte(c.r), Byte(c.g), Byte(c.b));
    SDL_SetTextureAlphaMod(t, Byte(c.a));
}

}  // namespace

// m_life is created in the initialiser list because MakeTarget, called in the body, passes it to
// the frame texture. Sizes below 1 are raised to 1.
RenderContext::RenderContext(SDL_Renderer* renderer, int w, int h, std::string assetRoot)
    : m_r(renderer), m_w(std::max(1, w)), m_h(std::max(1, h)), m_life(std::make_shared<int>(0)) {
    m_sprites = std::make_unique<SpriteLibrary>(this, std::move(assetRoot));
    m_text = std::make_unique<TextCache>(*this);
    // Lets FillRect and untextured geometry honour alpha; SDL's default draw mode overwrites
    // instead.
    SDL_SetRenderDrawBlendMode(m_r, SDL_BLENDMODE_BLEND);
    MakeTarget();
}

RenderContext::~RenderContext() {
    // The context lets go of its own textures while m_life still exists; only handles held
    // elsewhere see it expire.
    m_text.reset();
    m_sprites.reset();
    m_frame.reset();
    m_dot.reset();
    SDL_SetRenderTarget(m_r, nullptr);
    // Handles still held elsewhere now read as dead; the renderer frees their textures.
    m_life.reset();
}

// The old frame is released first, so a failed creation leaves m_frame null; ReadFrame and Present
// check for that.
void RenderContext::MakeTarget() {
    m_frame.reset();
    SDL_Texture* t = SDL_CreateTexture(m_r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, m_w, m_h);
    if (!t) {
        Log::Error("render: cannot make a {}x{} frame target: {}", m_w, m_h, SDL_GetError());
        return;
    }
    // The final copy in Present must replace the output's pixels, whatever alpha the frame holds.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    m_frame = std::make_shared<Texture>(t, m_w, m_h, m_life);
    // A new target's contents are undefined, so it is cleared to opaque black. It also stays
    // selected, ready for drawing.
    SDL_SetRenderTarget(m_r, t);
    SDL_SetRenderDrawColor(m_r, 0, 0, 0, 255);
    SDL_RenderClear(m_r);
}

void RenderContext::Resize(int w, int h) {
    w = std::max(1, w);
    h = std::max(1, h);
    // Compared after clamping, so an unchanged size keeps the current frame and its pixels.
    if (w == m_w && h == m_h) return;
    m_w = w;
    m_h = h;
    MakeTarget();
}

// Leaves the old pixels in place; they stay until Clear or later drawing covers them.
void RenderContext::BeginFrame() {
    if (m_frame) SDL_SetRenderTarget(m_r, m_frame->sdl());
    m_clips.clear();
    SDL_RenderSetClipRect(m_r, nullptr);
    m_drawCalls = 0;
}

// The colour's alpha is ignored and the frame becomes opaque. SDL clears the whole target
// regardless of the clip.
void RenderContext::Clear(Color c) {
    SDL_SetRenderDrawColor(m_r, Byte(c.r), Byte(c.g), Byte(c.b), 255);
    SDL_RenderClear(m_r);
    ++m_drawCalls;
}

void RenderContext::DrawTexture(const TexturePtr& tex, RectF dst, Color tint, float angle, Vec2 pivot,
                                Flip flip) {
    if (!tex) return;
    DrawTextureRegion(tex, {0, 0, float(tex->width()), float(tex->height())}, dst, tint, angle, pivot, flip);
}

void RenderContext::DrawTextureRegion(const TexturePtr& tex, RectF src, RectF dst, Color tint, float angle,
                                      Vec2 pivot, Flip flip) {
    // A handle can outlive its SDL texture, so both the pointer and sdl() are checked. Skipped
    // draws do not count in m_drawCalls.
    SDL_Texture* t = tex ? tex->sdl() : nullptr;
    if (!t || dst.w <= 0 || dst.h <= 0 || tint.a <= 0) return;
    Tint(t, tint);
    // The source is rounded to whole texels because SDL takes integers there; the destination
    // keeps its fractions.
    SDL_Rect s{int(std::lround(src.x)), int(std::lround(src.y)), int(std::lround(src.w)),
               int(std::lround(src.h))};
    SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
    if (angle == 0 && flip == Flip::None) {
        SDL_RenderCopyF(m_r, t, &s, &d);
    } else {
        // SDL wants the pivot in pixels from the corner of dst: (0.5, 0.5) on a 40x20 rectangle
        // gives (20, 10).
        SDL_FPoint c{pivot.x * dst.w, pivot.y * dst.h};
        // SDL turns clockwise on screen; ours is counter-clockwise.
        SDL_RenderCopyExF(m_r, t, &s, &d, -double(angle), &c, ToSdl(flip));
    }
    ++m_drawCalls;
}

void RenderContext::DrawSprite(const std::string& sprite, RectF dst, Color tint, float angle, Vec2 pivot,
                               Flip flip) {
    // Checked before the library is asked, so an empty destination never requests a texture.
    if (dst.w <= 0 || dst.h <= 0) return;
    DrawTexture(m_sprites->Texture(sprite, dst.w, dst.h), dst, tint, angle, pivot, flip);
}

void RenderContext::FillRect(RectF r, Color c) {
    if (r.w <= 0 || r.h <= 0 || c.a <= 0) return;
    SDL_SetRenderDrawColor(m_r, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
    SDL_FRect f{r.x, r.y, r.w, r.h};
    SDL_RenderFillRectF(m_r, &f);
    ++m_drawCalls;
}

void RenderContext::DrawRect(RectF r, Color c, float t) {
    // Capped at half the shorter side so opposite edges cannot overlap. A 10x4 rectangle with t =
    // 3 uses 2: top and bottom fill it, and the zero-height sides are dropped by FillRect.
    t = std::min({t, r.w / 2, r.h / 2});
    if (t <= 0) return;
    FillRect({r.x, r.y, r.w, t}, c);
    FillRect({r.x, r.bottom() - t, r.w, t}, c);
    // The sides run between the top and bottom strips; overlapping corners would blend twice with
    // a translucent colour.
    FillRect({r.x, r.y + t, t, r.h - 2 * t}, c);
    FillRect({r.right() - t, r.y + t, t, r.h - 2 * t}, c);
}

void RenderContext::DrawLine(Vec2 a, Vec2 b, Color c, float width) {
    Vec2 d = b - a;
    float len = d.Length();
    if (len <= 0 || width <= 0) return;
    // The normal scaled to half the width. From (0, 0) to (10, 0) with width 4, n is (0, 2), so
    // the quad spans y from -2 to 2.
    Vec2 n = Vec2{-d.y, d.x} * (width * 0.5f / len);
    Vertex v[4] = {{a + n, c, {}}, {a - n, c, {}}, {b - n, c, {}}, {b + n, c, {}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    DrawGeometry(v, 4, idx, 6);
}

void RenderContext::DrawGeometry(const Vertex* v, int vertexCount, const int* indices, int indexCount,
                                 const TexturePtr& tex) {
    if (vertexCount <= 0) return;
    SDL_Texture* t = nullptr;
    if (tex) {
        // A dead texture skips the draw instead of falling back to untextured triangles.
        t = tex->sdl();
        if (!t) return;
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
    }
    // Vertex holds float colours but SDL takes bytes, so they are converted into a member buffer
    // whose capacity is reused between calls.
    m_col.resize(size_t(vertexCount) * 4);
    for (int i = 0; i < vertexCount; ++i) {
        uint8_t* p = &m_col[size_t(i) * 4];
        p[0] = Byte(v[i].color.r);
        p[1] = Byte(v[i].color.g);
        p[2] = Byte(v[i].color.b);
        p[3] = Byte(v[i].color.a);
    }
    // Positions and texture coordinates are read in place, stepping by sizeof(Vertex); the RGBA
    // byte order matches SDL_Color.
    SDL_RenderGeometryRaw(m_r, t, &v[0].pos.x, int(sizeof(Vertex)),
                          reinterpret_cast<const SDL_Color*>(m_col.data()), 4, &v[0].uv.x,
                          int(sizeof(Vertex)), vertexCount, indexCount > 0 ? indices : nullptr,
                          indexCount > 0 ? indexCount : 0, int(sizeof(int)));
    ++m_drawCalls;
}

// Returns the line's pixel size even when c is fully transparent, and a zero size when there is no
// texture.
Vec2 RenderContext::DrawText(std::string_view utf8, Vec2 pos, int px, Color c, TextStyle style) {
    TexturePtr t = TextLine(utf8, px, style);
    if (!t) return {};
    DrawTexture(t, {pos.x, pos.y, float(t->width()), float(t->height())}, c);
    return {float(t->width()), float(t->height())};
}

TexturePtr RenderContext::TextLine(std::string_view utf8, int px, TextStyle style) {
    return m_text->Line(utf8, px, style);
}

void RenderContext::PushClip(RectF r) {
    // Each entry is already cut to all those below it, so ApplyClip needs only the top one.
    if (!m_clips.empty()) r = RectF::Intersect(m_clips.back(), r);
    m_clips.push_back(r);
    ApplyClip();
}

void RenderContext::PopClip() {
    if (!m_clips.empty()) m_clips.pop_back();
    ApplyClip();
}

RectF RenderContext::CurrentClip() const {
    return m_clips.empty() ? RectF{0, 0, float(m_w), float(m_h)} : m_clips.back();
}

void RenderContext::ApplyClip() {
    if (m_clips.empty()) {
        SDL_RenderSetClipRect(m_r, nullptr);
        return;
    }
    const RectF& c = m_clips.back();
    // Rounds outward so partly covered pixels stay drawable: an x range of 1.5 to 3.2 becomes 1 to
    // 4. The stack keeps the unrounded values, so nesting adds no rounding error.
    int x0 = int(std::floor(c.x)), y0 = int(std::floor(c.y));
    int x1 = int(std::ceil(c.right())), y1 = int(std::ceil(c.bottom()));
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (r.w == 0 || r.h == 0) {
        // SDL treats an empty rectangle as "no clip": clip to a point off the target instead.
        r = {-1, -1, 1, 1};
    }
    SDL_RenderSetClipRect(m_r, &r);
}

TexturePtr RenderContext::CreateTexture(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(m_r, surface);
    if (!t) {
        Log::Error("render: cannot make a {}x{} texture: {}", surface->w, surface->h, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return std::make_shared<Texture>(t, surface->w, surface->h, m_life);
}

TexturePtr RenderContext::CreateTexture(int w, int h, const uint32_t* argb) {
    if (w <= 0 || h <= 0 || !argb) return nullptr;
    // The surface only wraps the caller's pixels; the texture made from it copies them, so argb
    // need not outlive this call.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb), w, h, 32, w * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
    TexturePtr t = CreateTexture(s);
    SDL_FreeSurface(s);
    return t;
}

const TexturePtr& RenderContext::DotTexture() {
    // Built on first use and then kept; if creation fails, m_dot stays null and the next call
    // tries again.
    if (!m_dot) {
        constexpr int n = 32;
        std::vector<uint32_t> px(n * n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Maps pixel centres to -1..1: column 0 gives -0.96875 and column 31 gives
                // 0.96875.
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                float d = std::sqrt(dx * dx + dy * dy);
                // Solid to 70% of the radius, then a soft edge.
                float a = std::clamp((1.0f - d) / 0.3f, 0.0f, 1.0f);
                // Transparent pixels are white too, so linear filtering does not darken the edge.
                px[size_t(y * n + x)] = (uint32_t(a * 255 + 0.5f) << 24) | 0xFFFFFFu;
            }
        m_dot = CreateTexture(n, n, px.data());
    }
    return m_dot;
}

SDL_Surface* RenderContext::ReadFrame() {
    if (!m_frame) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, m_w, m_h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    // SDL reads from the current target, so the frame is selected for the read, then target and
    // clip are restored. This allows a call in mid-frame.
    SDL_Texture* prev = SDL_GetRenderTarget(m_r);
    SDL_SetRenderTarget(m_r, m_frame->sdl());
    SDL_RenderSetClipRect(m_r, nullptr);
    int rc = SDL_RenderReadPixels(m_r, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch);
    SDL_SetRenderTarget(m_r, prev);
    ApplyClip();
    if (rc != 0) {
        Log::Error("render: cannot read the frame back: {}", SDL_GetError());
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

bool RenderContext::SavePng(const std::string& path) {
    SDL_Surface* s = ReadFrame();
    if (!s) return false;
    int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        Log::Error("render: cannot write screenshot {}: {}", path, IMG_GetError());
        return false;
    }
    return true;
}

// Selecting the null target reaches the real output, and the copy stretches to fill it. The frame
// is selected again afterwards, its pixels intact for ReadFrame.
void RenderContext::Present() {
    if (!m_frame) return;
    SDL_SetRenderTarget(m_r, nullptr);
    SDL_RenderSetClipRect(m_r, nullptr);
    SDL_RenderCopy(m_r, m_frame->sdl(), nullptr, nullptr);
    SDL_RenderPresent(m_r);
    SDL_SetRenderTarget(m_r, m_frame->sdl());
}

}  // namespace loo
