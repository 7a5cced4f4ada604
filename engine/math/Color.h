/*
 * Holds a colour as four plain floats. Neither the constructor nor Lerp clamps them, so values
 * outside 0..1 can exist until ToARGB8 packs them.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace loo {

// Straight (not premultiplied) RGBA, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // t is not clamped: 0 gives x, 1 gives y, and 1.5 runs half the distance past y.
    static Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // "#RRGGBB" or "#RRGGBBAA".
    static std::optional<Color> FromHex(std::string_view s);
    // Alpha goes in the top byte, so opaque red is 0xFFFF0000, whereas FromHex reads alpha last.
    uint32_t ToARGB8() const;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // Black with zero alpha, so a Lerp from here to White passes through grey.
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
};

}  // namespace loo
