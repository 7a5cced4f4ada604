#pragma once
// A picture (or, with no sprite, a plain rectangle of its colour) filling its rect.
//  - Simple: stretched to the rect, or fitted inside it keeping its aspect (preserveAspect).
//  - Sliced: nine parts; the corners keep their size (sliceBorder, in sprite
//    pixels = canvas units), the edges and middle stretch. Drawn unrotated.
//  - Filled: only fillAmount (0..1) of it, from the left/bottom (fillOrigin 0)
//    or the right/top (fillOrigin 1), horizontally or vertically.
#include "engine/gui/Graphic.h"
#include "engine/gui/RectTransform.h"
#include "engine/render/Sprite.h"

namespace loo {

enum class ImageType { Simple = 0, Sliced = 1, Filled = 2 };
enum class FillMethod { Horizontal = 0, Vertical = 1 };

class Image : public Graphic {
    LOO_COMPONENT(Image, Graphic)
public:
    static void Bind(TypeBuilder<Image>& b);

    SpriteRef sprite;
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;
    float sliceBorder = 0;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;

    void SetSprite(const std::string& path) { sprite.path = path; }
    const std::string& spriteName() const { return sprite.path; }
    float GetFillAmount() const { return fillAmount; }
    void SetFillAmount(float f);

    // Resizes the rect to the sprite's native size; false (logged) when there is no such art.
    bool SetNativeSize();

    void DrawGui(GuiDrawState& s) override;

private:
    void DrawSliced(GuiDrawState& s, const GuiRect& local, Color c);
    void DrawFilled(GuiDrawState& s, const GuiRect& local, Color c);
};

}  // namespace loo

LOO_ENUM(loo::ImageType, {"Simple", 0}, {"Sliced", 1}, {"Filled", 2})
LOO_ENUM(loo::FillMethod, {"Horizontal", 0}, {"Vertical", 1})
