/*
 * Turns hex colour text into 0..1 float channels, and float channels back into packed 32-bit
 * pixels.
 */
#include "engine/math/Color.h"

#include <algorithm>

namespace loo {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

// Six digits leave alpha at its initial 1, eight set it too. "#FF8000" gives r 1, g 128/255, b 0,
// a 1.
std::optional<Color> Color::FromHex(std::string_view s) {
    if (!s.empty() && s[0] == '#') s.remove_prefix(1);
    if (s.size() != 6 && s.size() != 8) return std::nullopt;
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < s.size() / 2; ++i) {
        int hi = HexDigit(s[i * 2]), lo = HexDigit(s[i * 2 + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        ch[i] = float(hi * 16 + lo) / 255.0f;
    }
    return Color{ch[0], ch[1], ch[2], ch[3]};
}

uint32_t Color::ToARGB8() const {
    // Clamping keeps an out-of-range channel from spilling into its neighbour's byte; adding 0.5
    // rounds, so 0.5 becomes 128 rather than 127.
    auto c = [](float v) { return uint32_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return (c(a) << 24) | (c(r) << 16) | (c(g) << 8) | c(b);
}

}  // namespace loo
