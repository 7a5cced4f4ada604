#include "actors/ScreenFitting.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/render/Screen.h"
#include "ui/UIManager.h"

namespace loo {

namespace {

// The GUI lays root canvases out when it draws; fitting code that runs before
// that (at start, after a resize) lays its canvas out first.
Vec2 CanvasSize(RectTransform* rect) {
    if (!rect) return {};
    if (auto* c = rect->gameObject()->GetComponent<Canvas>(); c && c->isRootCanvas())
        c->FitScreen(Screen::size());
    return rect->size();
}

}  // namespace

void UICanvasScaler::Bind(TypeBuilder<UICanvasScaler>& b) {
    b.field("canvasScaler", &UICanvasScaler::canvasScaler)
        .field("canvasRectTransform", &UICanvasScaler::canvasRectTransform)
        .field("ScreenMiddleRate", &UICanvasScaler::ScreenMiddleRate)
        .readonly("CanvasWidth", &UICanvasScaler::CanvasWidth)
        .readonly("CanvasHeight", &UICanvasScaler::CanvasHeight)
        .op("Fit", &UICanvasScaler::Fit);
}

LOO_REGISTER(UICanvasScaler)

float UICanvasScaler::MatchFor(float width, float height, float middleRate) {
    if (width == height || !(width > 0 && height > 0)) return -1;
    const float longSide = width > height ? width : height;
    const float shortSide = width > height ? height : width;
    const bool squarer = longSide / shortSide < middleRate;
    // Squarer screens keep the reference length of their long side, longer ones
    // of their short side, so the reference layout always fits whole.
    if (height > width) return squarer ? 1.0f : 0.0f;
    return squarer ? 0.0f : 1.0f;
}

float UICanvasScaler::CanvasWidth() const {
    RectTransform* r = canvasRectTransform.Get();
    return r ? r->size().x : 0.0f;
}

float UICanvasScaler::CanvasHeight() const {
    RectTransform* r = canvasRectTransform.Get();
    return r ? r->size().y : 0.0f;
}

void UICanvasScaler::Start() {
    if (!canvasScaler) canvasScaler = GetComponent<CanvasScaler>();
    if (!canvasRectTransform) canvasRectTransform = RectTransform::Of(gameObject());
    Fit();
}

void UICanvasScaler::Fit() {
    m_w = Screen::width();
    m_h = Screen::height();
    CanvasScaler* scaler = canvasScaler.Get();
    if (!scaler) {
        Log::Warn("{}: UICanvasScaler has no canvas scaler", name());
        return;
    }
    float match = MatchFor(float(m_w), float(m_h), ScreenMiddleRate);
    if (match >= 0) scaler->matchWidthOrHeight = match;
}

// A desktop window can change size and shape.
void UICanvasScaler::LateUpdate() {
    if (Screen::width() != m_w || Screen::height() != m_h) Fit();
}

void BackgroundFitter::Bind(TypeBuilder<BackgroundFitter>& b) {
    b.field("m_uiCanvasRect", &BackgroundFitter::m_uiCanvasRect)
        .field("m_painting", &BackgroundFitter::m_painting)
        .field("m_image", &BackgroundFitter::m_image)
        .op("SetImageSize", &BackgroundFitter::SetImageSizeByName);
}

LOO_REGISTER(BackgroundFitter)

void BackgroundFitter::Awake() {
    m_painting = RectTransform::Of(gameObject());
}

void BackgroundFitter::Start() {
    if (!m_painting) m_painting = RectTransform::Of(gameObject());
    if (!m_painting) return;
    // The UI manager's root, else the root canvas by name. Peek, not Instance: a
    // scene without a UI manager must not get an empty one made here.
    UIManager* ui = UIManager::Peek();
    if (!ui) ui = world().FindObjectOfType<UIManager>();
    if (ui) m_uiCanvasRect = ui->GetRectTransform();
    if (!m_uiCanvasRect)
        if (GameObject* root = world().FindByPath("UIRootCanvas")) m_uiCanvasRect = RectTransform::Of(root);
    if (!m_uiCanvasRect) return;
    m_image = m_painting->gameObject()->GetComponent<Image>();
    SetImageSize({});
}

void BackgroundFitter::SetImageSize(const SpriteRef& sprite) {
    Image* image = m_image.Get();
    RectTransform* canvas = m_uiCanvasRect.Get();
    RectTransform* painting = m_painting.Get();
    if (!image || !canvas || !painting) return;
    if (!sprite.empty()) image->sprite = sprite;
    if (!image->SetNativeSize()) return;  // no picture to fit (the library logs it)
    const Vec2 picture = painting->size();
    const Vec2 c = CanvasSize(canvas);
    m_canvasSeen = c;
    const float pw = picture.x, ph = picture.y, cw = c.x, ch = c.y;
    if (!(pw > 0 && ph > 0 && cw > 0 && ch > 0)) return;
    if (cw > ch) {
        if (pw / ph > cw / ch) {
            // Wider than the canvas: full height, cropped left and right.
            painting->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            painting->SetPivot({0.5f, 0.5f});
            painting->SetSize({pw * ch / ph, ch});
        } else {
            // Full width, hanging from the top edge, cropped at the bottom.
            painting->SetAnchors({0.5f, 1}, {0.5f, 1});
            painting->SetPivot({0.5f, 1});
            painting->SetAnchoredPosition({0, 0});
            painting->SetSize({cw, ph * cw / pw});
        }
    } else {
        painting->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        painting->SetPivot({0.5f, 0.5f});
        painting->SetSize({cw, ph * cw / pw});
    }
}

// Refits when the canvas changes size (the window was resized, or the canvas
// scaler's match changed after this started).
void BackgroundFitter::LateUpdate() {
    RectTransform* canvas = m_uiCanvasRect.Get();
    if (!canvas || !m_image) return;
    Vec2 c = CanvasSize(canvas);
    if (c.x != m_canvasSeen.x || c.y != m_canvasSeen.y) SetImageSize({});
}

}  // namespace loo
