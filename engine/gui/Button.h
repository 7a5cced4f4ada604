#pragma once
// A push button: onClick when a pointer goes down and up on it (without
// dragging), while it is interactable. While held down with the pointer over it
// the target graphic darkens (pressDarken, 12%) and the button with everything
// on it sinks (pressSink, 4 canvas units); a button that is not interactable is
// greyed. Several pointers may hold it; it looks pressed while any one does.
#include <set>

#include "engine/core/Bind.h"
#include "engine/core/WiredEvent.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/PointerEvents.h"

namespace loo {

class Button : public Behaviour,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler,
               public IPointerClickHandler {
    LOO_COMPONENT(Button, Behaviour)
public:
    static void Bind(TypeBuilder<Button>& b);

    bool interactable = true;
    Ref<Graphic> targetGraphic;  // none: the graphic on the button's own object
    VoidEvent onClick;
    float pressDarken = 0.12f;
    float pressSink = 4;
    Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    bool IsInteractable() const;
    void SetInteractable(bool on);
    bool GetInteractable() const { return interactable; }
    // Whether it shows pressed now.
    bool isPressed() const { return m_pressed; }
    // Runs onClick as a click would (when interactable).
    void Click();

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    Graphic* Target() const;
    void UpdateVisual();

    std::set<int> m_down, m_inside;
    bool m_pressed = false;
    Ref<Graphic> m_tinted;
};

}  // namespace loo
