#pragma once
// Reading the drawn frame back, for pixel checks.
#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/render/RenderContext.h"

namespace loo::test {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
    bool Near(Rgba o, int tol) const {
        return std::abs(r - o.r) <= tol && std::abs(g - o.g) <= tol && std::abs(b - o.b) <= tol &&
               std::abs(a - o.a) <= tol;
    }
};

inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

inline Rgba PixelOf(SDL_Surface* s, int x, int y) {
    uint32_t p = static_cast<uint32_t*>(s->pixels)[size_t(y) * size_t(s->pitch / 4) + size_t(x)];
    return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF), int(p >> 24)};
}

inline Rgba ToRgba(Color c) {
    auto b = [](float v) { return int(v * 255 + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// The frame as a surface, freed with the holder.
struct Frame {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> s;
    explicit Frame(RenderContext& ctx) : s(ctx.ReadFrame(), SDL_FreeSurface) {}
    Rgba at(int x, int y) const { return PixelOf(s.get(), x, y); }
    int w() const { return s->w; }
    int h() const { return s->h; }
    // The box of pixels that differ from `bg` by more than tol: {x0, y0, x1, y1} inclusive, or x0 = -1.
    SDL_Rect Bounds(Rgba bg, int tol = 8) const {
        int x0 = w(), y0 = h(), x1 = -1, y1 = -1;
        for (int y = 0; y < h(); ++y)
            for (int x = 0; x < w(); ++x)
                if (!at(x, y).Near(bg, tol)) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
        if (x1 < 0) return {-1, -1, -1, -1};
        return {x0, y0, x1, y1};
    }
};

}  // namespace loo::test
