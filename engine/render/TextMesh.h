#pragma once
// World-space text. Its size: characterSize x fontSize / 10 world units per
// line of text (fontSize 0 means 13), so characterSize 1 and fontSize 10 give
// text about one unit tall. The anchor is the point of the text block that sits
// on the object's position; alignment places lines inside the block.
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Drawable.h"
#include "engine/render/RenderTypes.h"

namespace loo {

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

// Fraction of the block from its top-left that the anchor names (x right, y down).
Vec2 AnchorFraction(TextAnchor a);

class TextMesh : public Drawable {
    LOO_COMPONENT(TextMesh, Drawable)
public:
    static void Bind(TypeBuilder<TextMesh>& b);

    std::string text;
    int fontSize = 0;
    float characterSize = 1;
    float lineSpacing = 1;
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    Color color = Color::White();
    bool bold = false;

    void SetText(std::string t) { text = std::move(t); }
    const std::string& GetText() const { return text; }

    // World units per font pixel of fontSize at characterSize 1.
    static constexpr float kUnitsPerFontPixel = 0.1f;
    static constexpr int kDefaultFontSize = 13;

    void Draw(const DrawView& view) override;
};

}  // namespace loo

LOO_ENUM(loo::TextAnchor, {"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3},
         {"MiddleCenter", 4}, {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8})
LOO_ENUM(loo::TextAlignment, {"Left", 0}, {"Center", 1}, {"Right", 2})
