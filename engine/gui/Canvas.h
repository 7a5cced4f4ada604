#pragma once
// A screen-space canvas: the root of a GUI tree, drawn over the world. A root
// canvas (one with no canvas above it) covers the screen: its rect is the screen
// size divided by the scaler's factor, centred on the screen, so its children lay
// out in reference pixels. Root canvases draw by sortingOrder (lower first, equal
// orders in the order they were made); a canvas under another canvas is an
// ordinary element of its parent's tree.
#include "engine/core/Bind.h"
#include "engine/math/Vec.h"

namespace loo {

class RectTransform;

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

// Fits the canvas to the screen: with ScaleWithScreenSize the factor blends the
// width ratio and the height ratio (0 = keep the reference width, 1 = keep the
// reference height) logarithmically, so a 2:1 screen with match 1 keeps the
// reference height and shows more width.
class CanvasScaler : public Behaviour {
    LOO_COMPONENT(CanvasScaler, Behaviour)
public:
    static void Bind(TypeBuilder<CanvasScaler>& b);

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1334, 750};
    float matchWidthOrHeight = 0;  // 0..1
    float scaleFactor = 1;         // ConstantPixelSize

    // Screen pixels per reference pixel for a screen of this size.
    float FactorFor(Vec2 screen) const;
};

class Canvas : public Behaviour {
    LOO_COMPONENT(Canvas, Behaviour)
public:
    static void Bind(TypeBuilder<Canvas>& b);

    int sortingOrder = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    bool isRootCanvas() const;
    // Screen pixels per canvas unit, as of the last layout.
    float scaleFactor() const { return m_scale; }
    RectTransform* rectTransform() const;
    // Creation order, the tie-break between equal sorting orders.
    uint64_t serial() const { return m_serial; }

    // Sizes and places a root canvas for a screen (the GUI's layout pass does this every frame).
    void FitScreen(Vec2 screen);

private:
    float m_scale = 1;
    uint64_t m_serial = 0;
};

}  // namespace loo

LOO_ENUM(loo::ScaleMode, {"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1})
