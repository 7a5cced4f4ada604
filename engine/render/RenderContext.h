#pragma once
// The drawing API: what the world renderer, the GUI and the overlays draw with.
// One context per output (a window, or a headless target of the screen size).
// Everything is drawn into the context's frame texture, so the frame can be read
// back (screenshots) at any time until the next frame is begun.
//
// Pixel coordinates: origin top-left, y down. Angles: degrees counter-clockwise
// on screen (the same sense as a transform's Euler z). Colours multiply the
// texture (straight alpha).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextCache.h"
#include "engine/render/Texture.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace loo {

// A vertex for DrawGeometry: pixel position, colour, texture coordinate (0..1).
struct Vertex {
    Vec2 pos;
    Color color;
    Vec2 uv;
};

class RenderContext {
public:
    // Takes a renderer (not owned) and makes a w x h frame target on it.
    // assetRoot: where sprites are looked up (empty: RenderAssets::Root()).
    RenderContext(SDL_Renderer* renderer, int w, int h, std::string assetRoot = {});
    ~RenderContext();
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    int width() const { return m_w; }
    int height() const { return m_h; }
    Vec2 size() const { return {float(m_w), float(m_h)}; }
    // A new output size (window resized): the frame target is remade.
    void Resize(int w, int h);

    // Starts a frame: drawing goes to the frame target, the clip stack is emptied.
    void BeginFrame();
    void Clear(Color c);

    // Draws `tex` into `dst` (pixels). pivot: the point rotated about, as a
    // fraction of dst from its top-left ((0.5, 0.5) is the centre; values outside
    // 0..1 are allowed). flip mirrors the image inside dst.
    void DrawTexture(const TexturePtr& tex, RectF dst, Color tint = Color::White(), float angle = 0,
                     Vec2 pivot = {0.5f, 0.5f}, Flip flip = Flip::None);
    // A part of the texture (src in texture pixels), for atlases and 9-slicing.
    void DrawTextureRegion(const TexturePtr& tex, RectF src, RectF dst, Color tint = Color::White(),
                           float angle = 0, Vec2 pivot = {0.5f, 0.5f}, Flip flip = Flip::None);
    // A sprite by name, rasterised for the size of dst.
    void DrawSprite(const std::string& sprite, RectF dst, Color tint = Color::White(), float angle = 0,
                    Vec2 pivot = {0.5f, 0.5f}, Flip flip = Flip::None);

    void FillRect(RectF r, Color c);
    void DrawRect(RectF r, Color c, float thickness = 1);
    // A straight line `width` pixels thick.
    void DrawLine(Vec2 a, Vec2 b, Color c, float width = 1);
    // Triangles (indices in threes; empty indices: vertices in threes), textured when tex is set.
    void DrawGeometry(const Vertex* v, int vertexCount, const int* indices, int indexCount,
                      const TexturePtr& tex = nullptr);

    // One line of text with its top-left at `pos`; returns its size. Cached.
    Vec2 DrawText(std::string_view utf8, Vec2 pos, int px, Color c, TextStyle style = TextStyle::Normal);
    // The cached white texture of one line, to tint and place yourself.
    TexturePtr TextLine(std::string_view utf8, int px, TextStyle style = TextStyle::Normal);

    // Nested clip rectangles; each push intersects with the one below.
    void PushClip(RectF r);
    void PopClip();
    bool HasClip() const { return !m_clips.empty(); }
    RectF CurrentClip() const;

    // Textures.
    TexturePtr CreateTexture(SDL_Surface* surface);                // copies; the caller keeps the surface
    TexturePtr CreateTexture(int w, int h, const uint32_t* argb);  // straight-alpha ARGB8888 rows
    // A soft white disc (particles, round dots).
    const TexturePtr& DotTexture();

    SpriteLibrary& sprites() { return *m_sprites; }
    TextCache& text() { return *m_text; }
    SDL_Renderer* sdl() const { return m_r; }

    // The frame as an ARGB8888 surface (caller frees), or nullptr.
    SDL_Surface* ReadFrame();
    // Writes the frame as a PNG; false (logged) on failure.
    bool SavePng(const std::string& path);
    // Copies the frame to the renderer's own output (the window) and presents it.
    void Present();

    // Draw calls since BeginFrame (benchmarks, tests).
    int drawCalls() const { return m_drawCalls; }

private:
    void ApplyClip();
    void MakeTarget();

    SDL_Renderer* m_r;
    int m_w, m_h;
    std::shared_ptr<int> m_life;  // textures made here hold a weak link to it
    TexturePtr m_frame;
    TexturePtr m_dot;
    std::vector<RectF> m_clips;
    std::unique_ptr<SpriteLibrary> m_sprites;
    std::unique_ptr<TextCache> m_text;
    std::vector<float> m_xy, m_uv;
    std::vector<uint8_t> m_col;  // RGBA per vertex
    int m_drawCalls = 0;
};

}  // namespace loo
