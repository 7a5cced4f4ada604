#pragma once
// Small value types shared by the drawing API. Pixel coordinates everywhere in
// this API are the output's pixels: origin at the top-left, y down.
#include <cstdint>

#include "engine/math/Vec.h"

namespace loo {

struct RectF {
    float x = 0, y = 0, w = 0, h = 0;  // top-left corner and size, pixels
    constexpr RectF() = default;
    constexpr RectF(float x_, float y_, float w_, float h_) : x(x_), y(y_), w(w_), h(h_) {}
    constexpr float right() const { return x + w; }
    constexpr float bottom() const { return y + h; }
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    constexpr bool operator==(const RectF&) const = default;
    // The overlap of two rectangles (empty, w or h 0, when they do not meet).
    static RectF Intersect(const RectF& a, const RectF& b);
};

enum class Flip : uint8_t { None = 0, X = 1, Y = 2, XY = 3 };
constexpr Flip operator|(Flip a, Flip b) {
    return Flip(uint8_t(a) | uint8_t(b));
}
constexpr bool HasFlag(Flip f, Flip bit) {
    return (uint8_t(f) & uint8_t(bit)) != 0;
}

enum class TextStyle : uint8_t { Normal = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

}  // namespace loo
