/*
 * Computes a canvas's scale from the screen size and lays out its root rect with it. Canvases join
 * the world's GUI system while enabled, and FitScreen asks an enabled CanvasScaler on the same
 * object for the factor, or uses 1.
 */
#include "engine/gui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/GuiSystem.h"
#include "engine/gui/RectTransform.h"

namespace loo {

void CanvasScaler::Bind(TypeBuilder<CanvasScaler>& b) {
    b.field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .field("referenceResolution", &CanvasScaler::referenceResolution)
        .field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .field("scaleFactor", &CanvasScaler::scaleFactor);
}

LOO_REGISTER(CanvasScaler)

float CanvasScaler::FactorFor(Vec2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    // Sizes of zero or less have no usable ratio or logarithm, so they fall back to 1.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    float logW = std::log2(screen.x / referenceResolution.x);
    float logH = std::log2(screen.y / referenceResolution.y);
    // Blending logarithms makes opposite ratios cancel: width ratio 2 and height ratio 0.5 at
    // match 0.5 give logs 1 and -1, so factor 1, where a plain average gives 1.25.
    return std::exp2(Lerp(logW, logH, m));
}

void Canvas::Bind(TypeBuilder<Canvas>& b) {
    b.field("sortingOrder", &Canvas::sortingOrder).readonly("scale", &Canvas::scaleFactor);
}

LOO_REGISTER(Canvas)

namespace {
uint64_t g_canvasSerial = 0;
}

void Canvas::Awake() {
    m_serial = ++g_canvasSerial;
    RectTransform::Ensure(gameObject());
}

void Canvas::OnEnable() { GuiSystem::For(world()).AddCanvas(this); }

void Canvas::OnDisable() {
    // Find can come back empty, and then there is no list to leave.
    if (GuiSystem* g = GuiSystem::Find(world())) g->RemoveCanvas(this);
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

RectTransform* Canvas::rectTransform() const { return RectTransform::Ensure(gameObject()); }

void Canvas::FitScreen(Vec2 screen) {
    auto* scaler = GetComponent<CanvasScaler>();
    m_scale = scaler && scaler->enabled() ? scaler->FactorFor(screen) : 1.0f;
    // Written as a negation so that NaN is caught too, before the division below.
    if (!(m_scale > 0)) m_scale = 1;
    rectTransform()->SetRootLayout(screen / m_scale, Vec3(screen.x / 2, screen.y / 2, 0), m_scale);
}

}  // namespace loo
