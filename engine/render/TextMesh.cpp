/*
 * Draws a block of text at its object's position. Draw works out the pixel size the glyphs will
 * have on screen, fetches a texture for each line at a rounded size, measures the block, then
 * places the lines by anchor and alignment. What rounding took away is given back by scaling the
 * rectangles.
 */
#include "engine/render/TextMesh.h"

#include "engine/render/DrawAngle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Font.h"
#include "engine/render/RenderContext.h"

namespace loo {

LOO_REGISTER(TextMesh)

void TextMesh::Bind(TypeBuilder<TextMesh>& b) {
    b.field("text", &TextMesh::text)
        .field("fontSize", &TextMesh::fontSize)
        .field("characterSize", &TextMesh::characterSize)
        .field("lineSpacing", &TextMesh::lineSpacing)
        .field("anchor", &TextMesh::anchor)
        .field("alignment", &TextMesh::alignment)
        .field("color", &TextMesh::color)
        .field("bold", &TextMesh::bold)
        .op("SetText", &TextMesh::SetText);
}

Vec2 AnchorFraction(TextAnchor a) {
    // Anchors count along rows of three from the top-left: 5 gives column 2 and row 1, so (1,
    // 0.5), the middle of the right edge.
    int i = std::clamp(int(a), 0, 8);
    return {float(i % 3) * 0.5f, float(i / 3) * 0.5f};
}

void TextMesh::Draw(const DrawView& view) {
    if (text.empty() || color.a <= 0) return;
    const Transform* t = transform();
    Vec3 scale = t->lossyScale();
    int font = fontSize > 0 ? fontSize : kDefaultFontSize;
    float sy = std::fabs(scale.y), sx = std::fabs(scale.x);
    // Rasterise at the size it shows on screen so it stays crisp.
    float screenPx = float(font) * characterSize * kUnitsPerFontPixel * sy * view.ppu;
    int px = int(std::lround(screenPx));
    // A zero vertical scale makes px 0 and leaves here, so the division by sy below never sees
    // zero.
    if (px < 2 || sx <= 0) return;
    // Larger text is rasterised at 512 and enlarged by k: 1024 on screen gives k = 2. Below the
    // cap k only undoes the rounding: 20.4 becomes px 20 and k 1.02.
    px = std::min(px, 512);
    float k = screenPx / float(px);  // the remaining scale, near 1
    float stretch = sx / sy;
    TextStyle style = bold ? TextStyle::Bold : TextStyle::Normal;

    // Lines and the block's size.
    constexpr int kMaxLines = 64;
    // Lines past the 64th are neither measured nor drawn.
    TexturePtr lines[kMaxLines];
    int n = 0;
    float blockW = 0;
    size_t start = 0;
    while (n < kMaxLines) {
        size_t nl = text.find('\n', start);
        std::string_view line =
            std::string_view(text).substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        lines[n] = view.ctx.TextLine(line, px, style);
        if (lines[n]) blockW = std::max(blockW, float(lines[n]->width()) * k * stretch);
        // Counted even when there is no texture, so a blank line keeps its height; a trailing
        // newline adds one such line.
        ++n;
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    float lineH = float(Font::LineHeight(px)) * k * lineSpacing;
    float fontH = lines[0] ? float(lines[0]->height()) * k : lineH;
    // Line steps separate the tops and the last line adds its own height: three lines with step 20
    // and height 24 make 64.
    float blockH = lineH * float(n - 1) + fontH;

    Vec2 a = AnchorFraction(anchor);
    Vec2 at = view.ToPixel(t->position().xy());
    float left = at.x - a.x * blockW, top = at.y - a.y * blockH;
    float angle = DrawAngleDegrees(t, scale.x < 0);
    Flip flip = (scale.x < 0 ? Flip::X : Flip::None) | (scale.y < 0 ? Flip::Y : Flip::None);
    for (int i = 0; i < n; ++i) {
        if (!lines[i]) continue;
        float w = float(lines[i]->width()) * k * stretch, h = float(lines[i]->height()) * k;
        float x = left;
        if (alignment == TextAlignment::Center)
            x += (blockW - w) * 0.5f;
        else if (alignment == TextAlignment::Right)
            x += blockW - w;
        RectF dst{x, top + lineH * float(i), w, h};
        // Every line turns about the anchor, so the block turns as one.
        Vec2 pivot{(at.x - dst.x) / w, (at.y - dst.y) / h};
        view.ctx.DrawTexture(lines[i], dst, color, angle, pivot, flip);
    }
}

}  // namespace loo
