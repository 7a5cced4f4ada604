/*
 * Passes pointer events on to std::function members that code assigns at run time. Get finds or
 * adds the relay, and the caller then sets the callbacks it wants; unset ones are skipped.
 */
#include "actors/EventTriggerListener.h"

#include "engine/core/GameObject.h"

namespace loo {

LOO_REGISTER(EventTriggerListener)

EventTriggerListener* EventTriggerListener::Get(GameObject* go) {
    if (!go) return nullptr;
    // Callers share one relay per object, and assigning a callback replaces the one set before.
    if (auto* l = go->GetComponent<EventTriggerListener>()) return l;
    return go->AddComponent<EventTriggerListener>();
}

void EventTriggerListener::OnPointerClick(const PointerEventData&) {
    if (onClick) onClick(gameObject());
}

void EventTriggerListener::OnPointerDown(const PointerEventData& e) {
    // The object callback runs before the one that takes the event data.
    if (onDown) onDown(gameObject());
    if (onDownEvent) onDownEvent(e);
}

void EventTriggerListener::OnPointerEnter(const PointerEventData&) {
    if (onEnter) onEnter(gameObject());
}

void EventTriggerListener::OnPointerExit(const PointerEventData&) {
    if (onExit) onExit(gameObject());
}

void EventTriggerListener::OnPointerUp(const PointerEventData& e) {
    if (onUp) onUp(gameObject());
    if (onUpEvent) onUpEvent(e);
}

void EventTriggerListener::OnSelect() {
    if (onSelect) onSelect(gameObject());
}

void EventTriggerListener::OnUpdateSelected() {
    if (onUpdateSelect) onUpdateSelect(gameObject());
}

}  // namespace loo
