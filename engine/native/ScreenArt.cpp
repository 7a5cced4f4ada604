/*
 * Builds the native screens' pictures out of filled rounded boxes and centred text.
 * FillRoundedRect is the base: OutlinedBox lays two of them on each other, and DrawUnit puts the
 * unit together from both. Opacity travels in the colour's alpha, which Fade scales.
 */
#include "engine/native/ScreenArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Font.h"

namespace loo::screen_art {

Color Hex(std::string_view hex) {
    return Color::FromHex(hex).value_or(Color(1, 0, 1, 1));
}

Color Fade(Color c, float alpha) {
    return {c.r, c.g, c.b, c.a * std::clamp(alpha, 0.0f, 1.0f)};
}

void FillRoundedRect(RenderContext& ctx, RectF r, float radius, Color c) {
    if (r.w <= 0 || r.h <= 0 || c.a <= 0) return;
    // No more than half the shorter side, or the corner arcs would cross: a 10 by 4 box asked for
    // radius 5 gets 2.
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) / 2);
    constexpr int kSteps = 8;  // per corner
    std::vector<Vertex> v;
    std::vector<int> idx;
    // Vertex 0 is the centre of a triangle fan; the rim points follow from index 1.
    v.push_back({{r.x + r.w / 2, r.y + r.h / 2}, c, {0, 0}});
    const Vec2 centres[4] = {{r.right() - radius, r.y + radius},
                             {r.x + radius, r.y + radius},
                             {r.x + radius, r.bottom() - radius},
                             {r.right() - radius, r.bottom() - radius}};
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= kSteps; ++i) {
            // Corners run from top right over top left and bottom left to bottom right, a quarter
            // turn each. Sine is subtracted below because y grows downwards.
            double a = (corner * 90.0 + 90.0 * i / kSteps) * M_PI / 180.0;
            v.push_back({{centres[corner].x + radius * float(std::cos(a)),
                          centres[corner].y - radius * float(std::sin(a))},
                         c,
                         {0, 0}});
        }
    // Four corners of 9 points make 36 rim points. The last triangle wraps from 36 back to 1, and
    // the straight sides are the triangles between neighbouring corners.
    int rim = int(v.size()) - 1;
    for (int i = 1; i <= rim; ++i) {
        idx.push_back(0);
        idx.push_back(i);
        idx.push_back(i == rim ? 1 : i + 1);
    }
    ctx.DrawGeometry(v.data(), int(v.size()), idx.data(), int(idx.size()));
}

void OutlinedBox(RenderContext& ctx, RectF r, Color fill, Color edge, float outline, float alpha) {
    float radius = 0.12f * std::min(r.w, r.h);
    FillRoundedRect(ctx, r, radius, Fade(edge, alpha));
    RectF in{r.x + outline, r.y + outline, r.w - 2 * outline, r.h - 2 * outline};
    // Taking the outline off the radius keeps both arcs on the same centre. If the outline uses up
    // the box, nothing is filled and only the edge colour shows.
    FillRoundedRect(ctx, in, std::max(0.0f, radius - outline), Fade(fill, alpha));
}

void DrawUnit(RenderContext& ctx, RectF r, float squash, float alpha) {
    squash = std::clamp(squash, -0.3f, 0.3f);
    // Squash 0.18 gives 0.82 of the height and 1.144 of the width; the bottom stays on the ground.
    float h = r.h * (1 - squash), w = r.w * (1 + squash * 0.8f);
    // The strip left under the body. Each foot starts half a strip higher, hidden by the body
    // drawn over it, and ends on r.bottom().
    float feet = r.h * 0.08f;
    RectF body{r.x + (r.w - w) / 2, r.bottom() - h, w, h - feet};
    float line = std::max(2.0f, r.w * 0.05f);
    Color dark = Hex("#24324A");
    // Feet under the body, then the body, then the eyes.
    for (float fx : {0.22f, 0.58f})
        FillRoundedRect(ctx, {body.x + body.w * fx, body.bottom() - feet * 0.5f, body.w * 0.2f, feet * 1.5f},
                        feet * 0.6f, Fade(Hex("#E0A920"), alpha));
    OutlinedBox(ctx, body, Hex("#FFD54A"), Hex("#E0A920"), line, alpha);
    float eye = body.w * 0.2f;
    for (float ex : {0.3f, 0.7f})
        FillRoundedRect(ctx, {body.x + body.w * ex - eye / 2, body.y + body.h * 0.3f, eye, eye * 1.2f},
                        eye / 2, Fade(dark, alpha));
}

void CentredText(RenderContext& ctx, std::string_view text, Vec2 centre, int px, Color c, bool bold) {
    if (c.a <= 0 || !Font::Available()) return;
    TextStyle style = bold ? TextStyle::Bold : TextStyle::Normal;
    Vec2 size = Font::Measure(text, px, style);
    ctx.DrawText(text, {centre.x - size.x / 2, centre.y - size.y / 2}, px, c, style);
}

}  // namespace loo::screen_art
