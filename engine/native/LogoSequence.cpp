/*
 * Draws one frame of the splash as a pure function of time, so nothing is kept between frames.
 * Time becomes a fraction u of the length, and every fade and movement is worked out from u and
 * the screen size.
 */
#include "engine/native/LogoSequence.h"

#include <algorithm>
#include <cmath>

#include "engine/native/ScreenArt.h"

namespace loo {

using namespace screen_art;

namespace {
float Clamp01(float x) {
    return std::clamp(x, 0.0f, 1.0f);
}
// 0 → 1 with an overshoot, like a ball settling.
float Bounce(float x) {
    x = Clamp01(x);
    // Gives 0 at x = 0, first reaches 1 at x = 1/3, swings to about 1.04 at x = 2/3 and ends on 1.
    return 1 - std::cos(x * 3.0f * float(M_PI) / 2) * std::exp(-4.5f * x) * (1 - x * 0.2f);
}
}  // namespace

void LogoSequence::Draw(RenderContext& ctx, float t, float length, Color background) {
    Vec2 size = ctx.size();
    ctx.FillRect({0, 0, size.x, size.y}, background);
    // Timings scale with the length, so a longer clip just plays slower.
    float u = length > 0 ? t / length : 1;
    // With length 2 this fades in over 0.16 s and out over the last 0.3 s; past the end it stays
    // 0.
    float alpha = Clamp01(u / 0.08f) * Clamp01((1 - u) / 0.15f);
    float uh = size.y * 0.3f, uw = uh * 0.78f;
    float groundY = size.y * 0.62f;
    float drop = Bounce(u / 0.35f);
    // A triangle: 0 at u = 0.2, 0.18 at 0.26, 0 again at 0.32.
    float landed = u > 0.2f && u < 0.32f ? 0.18f * (1 - std::abs(u - 0.26f) / 0.06f) : 0;
    float unitX = size.x * 0.5f - uw * 1.6f;
    RectF unit{unitX, groundY - uh - (1 - drop) * size.y * 0.7f, uw, uh};
    FillRoundedRect(ctx, {unitX - uw * 0.1f, groundY - uh * 0.03f, uw * 1.2f, uh * 0.06f}, uh * 0.03f,
                    Fade(Hex("#E2C99A"), alpha * drop));
    DrawUnit(ctx, unit, landed, alpha);
    float title = Clamp01((u - 0.3f) / 0.2f);
    int px = int(size.y * 0.11f);
    CentredText(ctx, "Loo Logic", {size.x * 0.5f + uw * 0.9f, groundY - uh * 0.55f + (1 - title) * uh * 0.3f},
                px, Fade(Hex("#24324A"), alpha * title), true);
    float sub = Clamp01((u - 0.45f) / 0.2f);
    CentredText(ctx, "a tiny trick-puzzle game", {size.x * 0.5f + uw * 0.9f, groundY - uh * 0.1f},
                int(px * 0.38f), Fade(Hex("#6B7A90"), alpha * sub));
}

}  // namespace loo
