/*
 * Switches a panel's root on and off and runs the stored callback after each base Hide. Start and
 * Show both lead to EnsureInit, whichever comes first, and that wires the close button through
 * Init and BtnEvent. The callback stays stored after a hide, so it runs again at the next one
 * unless it is replaced. OnClose takes another path: it hides the root and destroys the panel's
 * object without running the callback.
 */
#include "ui/BasePanelUI.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace loo {

void BasePanelUI::Bind(TypeBuilder<BasePanelUI>& b) {
    b.field("rootRect", &BasePanelUI::rootRect)
        .field("closeBtn", &BasePanelUI::closeBtn)
        .field("popIn", &BasePanelUI::popIn)
        .field("popInSeconds", &BasePanelUI::popInSeconds)
        .readonly("isShow", &BasePanelUI::IsShow)
        .readonly("initialized", &BasePanelUI::initialized)
        .op("Show", static_cast<void (BasePanelUI::*)()>(&BasePanelUI::Show))
        .op("Hide", &BasePanelUI::Hide)
        .op("OnClose", &BasePanelUI::OnClose)
        .op("SetAsFirst", &BasePanelUI::SetAsFirst)
        .op("SetAsLast", &BasePanelUI::SetAsLast);
}

void BasePanelUI::Start() {
    EnsureInit();
}

void BasePanelUI::EnsureInit() {
    if (m_initialized) return;
    // Set before Init, so an Init that shows the panel does not enter itself again.
    m_initialized = true;
    Init();
}

void BasePanelUI::Init() {
    BtnEvent();
}

void BasePanelUI::BtnEvent() {
    // Virtual Hide, so a panel's own Hide runs on close.
    if (Button* b = closeBtn.Get()) b->onClick.AddListener(this, "Hide", [this] { Hide(); });
}

GameObject* BasePanelUI::Root() const {
    RectTransform* r = rootRect.Get();
    return r ? r->gameObject() : gameObject();
}

void BasePanelUI::Show(BtnEventCallBack onHideCallBack) {
    Show();
    // Stored after Show has run, so an overriding Show() still sees the previous callback.
    panelHideEvent = std::move(onHideCallBack);
}

void BasePanelUI::Show() {
    // Shown before its first frame (the controller shows panels from its own Start):
    // bind the buttons now, so the first press already works.
    if (!m_initialized && gameObject()->activeInHierarchy()) EnsureInit();
    GameObject* root = Root();
    // Read before the switch; afterwards a panel that was already open could not be told from a
    // new one, and would pop again.
    bool wasShown = root->activeSelf();
    root->SetActive(true);
    if (popIn && !wasShown) PopIn();
}

void BasePanelUI::PopIn() {
    Transform* t = Root()->transform();
    // A pop still running from an earlier show would fight the new one over the scale.
    KillTweensOf(t);
    t->SetLocalScale({0.9f, 0.9f, 1});
    DOScale(t, Vec3{1, 1, 1}, popInSeconds).SetEase(Ease::OutBack).SetUnscaledTime(true);
}

void BasePanelUI::Hide() {
    Root()->SetActive(false);
    // A copy: the callback may replace itself by showing the panel again.
    if (panelHideEvent) {
        BtnEventCallBack cb = panelHideEvent;
        cb();
    }
}

void BasePanelUI::OnClose() {
    Root()->SetActive(false);
    OnRealse();
}

void BasePanelUI::OnRealse() {
    world().Destroy(gameObject());
}

bool BasePanelUI::IsShow() const {
    return Root()->activeSelf();
}

RectTransform* BasePanelUI::CurRectTransform() {
    if (!curRectTransform) curRectTransform = RectTransform::Of(gameObject());
    return curRectTransform.Get();
}

void BasePanelUI::SetAsFirst() {
    if (CurRectTransform()) transform()->SetAsFirstSibling();
}

void BasePanelUI::SetAsLast() {
    if (CurRectTransform()) transform()->SetAsLastSibling();
}

LOO_REGISTER(BasePanelUI)

}  // namespace loo
