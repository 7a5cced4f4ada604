/*
 * Turns pointer events into clicks and a pressed look. The down, up, enter and exit handlers
 * record pointer ids in two sets, and UpdateVisual derives the pressed flag, tint and sink offset
 * from them afresh. Clicks go through Click and do not depend on the pressed flag.
 */
#include "engine/gui/Button.h"

#include "engine/gui/CanvasGroup.h"
#include "engine/gui/RectTransform.h"

namespace loo {

void Button::Bind(TypeBuilder<Button>& b) {
    b.property("interactable", &Button::GetInteractable, &Button::SetInteractable)
        .field("targetGraphic", &Button::targetGraphic)
        .field("onClick", &Button::onClick)
        .field("pressDarken", &Button::pressDarken)
        .field("pressSink", &Button::pressSink)
        .field("disabledTint", &Button::disabledTint)
        .readonly("pressed", &Button::isPressed)
        .op("Click", &Button::Click);
}

LOO_REGISTER(Button)

bool Button::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

void Button::SetInteractable(bool on) {
    interactable = on;
    UpdateVisual();
}

void Button::Click() {
    if (IsInteractable() && isActiveAndEnabled()) onClick.Invoke();
}

Graphic* Button::Target() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

void Button::OnPointerDown(const PointerEventData& e) {
    m_down.insert(e.pointerId);
    // OnDisable empties this set, and a pointer still resting on the same target gets no second
    // enter, so the press itself marks it inside.
    m_inside.insert(e.pointerId);
    UpdateVisual();
}
void Button::OnPointerUp(const PointerEventData& e) {
    m_down.erase(e.pointerId);
    UpdateVisual();
}
void Button::OnPointerEnter(const PointerEventData& e) {
    m_inside.insert(e.pointerId);
    UpdateVisual();
}
void Button::OnPointerExit(const PointerEventData& e) {
    m_inside.erase(e.pointerId);
    UpdateVisual();
}
void Button::OnPointerClick(const PointerEventData&) { Click(); }

void Button::OnEnable() { UpdateVisual(); }

// A disabled button receives no pointer events, so it would miss the up, and a leftover id could
// show it pressed once enabled again.
void Button::OnDisable() {
    m_down.clear();
    m_inside.clear();
    UpdateVisual();
}

// A CanvasGroup above can change without telling the button, so the look is recomputed every
// frame.
void Button::LateUpdate() { UpdateVisual(); }

void Button::UpdateVisual() {
    bool usable = IsInteractable();
    bool pressed = false;
    // One id must be in both sets: pointer 1 held but slid off while pointer 2 only hovers is not
    // a press.
    if (usable && isActiveAndEnabled())
        for (int id : m_down)
            if (m_inside.count(id)) pressed = true;
    m_pressed = pressed;
    Graphic* g = Target();
    // A target that was swapped out gets its own look back.
    if (Graphic* old = m_tinted.Get(); old && old != g) old->tint = Color::White();
    m_tinted = g;
    Color tint = Color::White();
    if (!isActiveAndEnabled()) tint = Color::White();
    else if (!usable) tint = disabledTint;
    else if (pressed) tint = {1 - pressDarken, 1 - pressDarken, 1 - pressDarken, 1};
    if (g) g->tint = tint;
    if (RectTransform* rt = RectTransform::Of(gameObject())) rt->visualOffset = {0, pressed ? -pressSink : 0.0f};
}

}  // namespace loo
