#pragma once
// The base of every panel: one visible root (rootRect) that Show and Hide switch on
// and off, an optional close button, and a callback run at every hide. Buttons are
// bound once, the first time the panel's object runs (Init -> BtnEvent).
#include <functional>

#include "engine/core/Bind.h"
#include "engine/gui/Button.h"
#include "engine/gui/RectTransform.h"

namespace loo {

class BasePanelUI : public Behaviour {
    LOO_COMPONENT(BasePanelUI, Behaviour)
public:
    static void Bind(TypeBuilder<BasePanelUI>& b);

    using BtnEventCallBack = std::function<void()>;

    BtnEventCallBack panelHideEvent;
    // The visible root; none: the panel's own object is the root.
    Ref<RectTransform> rootRect;
    Ref<Button> closeBtn;
    // Pops the root in (scale 0.9 -> 1 over popInSeconds) when it is shown from hidden.
    bool popIn = false;
    float popInSeconds = 0.2f;

    // One-time set-up when the panel first runs; the base binds the buttons.
    virtual void Init();
    virtual void BtnEvent();
    virtual void Show(BtnEventCallBack onHideCallBack);
    virtual void Show();
    virtual void Hide();
    virtual void OnClose();
    virtual void OnRealse();

    // The panel's own rectangle, found on first use.
    RectTransform* CurRectTransform();
    void SetAsFirst();
    void SetAsLast();
    // The root's own active switch.
    bool IsShow() const;
    // Whether Init has run (buttons are bound once per lifetime).
    bool initialized() const { return m_initialized; }
    // Runs Init now when it has not run yet (a panel driven before its first frame).
    void EnsureInit();

    void Start() override;

protected:
    // The object Show and Hide switch.
    GameObject* Root() const;

private:
    void PopIn();

    Ref<RectTransform> curRectTransform;
    bool m_initialized = false;
};

}  // namespace loo
