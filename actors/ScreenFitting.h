#pragma once
// Fitting the UI to the screen: the canvas scaler's width-or-height match
// (UICanvasScaler) and a full-screen picture that covers the canvas
// (BackgroundFitter). Both refit when the window changes size.
#include "engine/core/Bind.h"
#include "engine/render/Sprite.h"

namespace loo {

class CanvasScaler;
class RectTransform;
class Image;

class UICanvasScaler : public Behaviour {
    LOO_COMPONENT(UICanvasScaler, Behaviour)
public:
    static void Bind(TypeBuilder<UICanvasScaler>& b);

    Ref<CanvasScaler> canvasScaler;
    Ref<RectTransform> canvasRectTransform;
    float ScreenMiddleRate = 1.778f;

    float CanvasWidth() const;
    float CanvasHeight() const;
    // The match for a screen; a negative value for a square screen (left unchanged).
    static float MatchFor(float width, float height, float middleRate);
    void Fit();

    void Start() override;
    void LateUpdate() override;

private:
    int m_w = 0, m_h = 0;
};

class BackgroundFitter : public Behaviour {
    LOO_COMPONENT(BackgroundFitter, Behaviour)
public:
    static void Bind(TypeBuilder<BackgroundFitter>& b);

    Ref<RectTransform> m_uiCanvasRect;
    Ref<RectTransform> m_painting;
    Ref<Image> m_image;

    // Optionally replaces the picture (empty: keep it), then fits it.
    void SetImageSize(const SpriteRef& sprite);
    void SetImageSizeByName(const std::string& sprite) { SetImageSize(SpriteRef{sprite}); }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    Vec2 m_canvasSeen;
};

}  // namespace loo
