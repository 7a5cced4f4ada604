#pragma once
// Flat shapes the native screens draw with (the splash logo, the house ad):
// rounded boxes with an outline, and the game's little yellow unit.
#include <string_view>

#include "engine/math/Color.h"
#include "engine/render/RenderContext.h"

namespace loo::screen_art {

Color Hex(std::string_view hex);  // "#RRGGBB"; magenta when malformed
Color Fade(Color c, float alpha);

void FillRoundedRect(RenderContext& ctx, RectF r, float radius, Color c);
// Fill with a darker edge `outline` pixels wide, as the art direction draws everything.
void OutlinedBox(RenderContext& ctx, RectF r, Color fill, Color edge, float outline, float alpha = 1);
// The unit, standing in `r` (about 0.7 wide by 0.9 tall); squash > 0 flattens it (landing).
void DrawUnit(RenderContext& ctx, RectF r, float squash, float alpha = 1);
// Text centred on `centre`.
void CentredText(RenderContext& ctx, std::string_view text, Vec2 centre, int px, Color c, bool bold = false);

}  // namespace loo::screen_art
