/*
 * Turns pointer events into wired events for on-screen buttons. ButtonPress keeps isPress between
 * press and release and repeats its event from LateUpdate, while ButtonDown fires once per press.
 * In both, a coroutine clears the down flag at the end of the frame, so other code can poll it
 * during that frame.
 */
#include "actors/ButtonPress.h"

#include "engine/core/Log.h"

namespace loo {

void ButtonPress::Bind(TypeBuilder<ButtonPress>& b) {
    b.field("m_voidEvent", &ButtonPress::m_voidEvent)
        .field("m_ExitEvent", &ButtonPress::m_ExitEvent)
        .field("OnDownEvent", &ButtonPress::OnDownEvent)
        .property("IsDown", &ButtonPress::IsDown, &ButtonPress::SetIsDown)
        .property("IsPress", &ButtonPress::IsPress, &ButtonPress::SetIsPress)
        .op("SetIsPress", &ButtonPress::SetIsPress);
}

LOO_REGISTER(ButtonPress)

Coroutine ButtonPress::ClearDownAtEndOfFrame() {
    co_await WaitForEndOfFrame{};
    isDown = false;
}

void ButtonPress::OnPointerDown(const PointerEventData&) {
    isDown = true;
    isPress = true;
    StartCoroutine(ClearDownAtEndOfFrame());
    OnDownEvent.Invoke();
}

void ButtonPress::OnPointerUp(const PointerEventData&) {
    isPress = false;
    m_ExitEvent.Invoke();
}

void ButtonPress::OnPointerExit(const PointerEventData&) {
    isPress = false;
    // isPress is not tested, so an exit that follows a lift fires the event a second time;
    // listeners must bear repeats.
    m_ExitEvent.Invoke();
}

void ButtonPress::LateUpdate() {
    // A press that ends before the next LateUpdate never gets here, though OnDownEvent has fired
    // for it.
    if (isPress) m_voidEvent.Invoke();
}

void ButtonDown::Bind(TypeBuilder<ButtonDown>& b) {
    b.field("onButtonDown", &ButtonDown::onButtonDown)
        .state("isButtonDown", &ButtonDown::isButtonDown)
        .state("isButtonUp", &ButtonDown::isButtonUp);
}

LOO_REGISTER(ButtonDown)

Coroutine ButtonDown::ClearDownAtEndOfFrame() {
    co_await WaitForEndOfFrame{};
    isButtonDown = false;
}

void ButtonDown::OnPointerDown(const PointerEventData&) {
    Log::Info("OnPointerDown");
    // Further presses while the button is held leave the flags alone but still reach onButtonDown
    // below.
    if (isButtonUp) {
        isButtonDown = true;
        isButtonUp = false;
        StartCoroutine(ClearDownAtEndOfFrame());
    }
    onButtonDown.Invoke();
}

void ButtonDown::OnPointerUp(const PointerEventData&) {
    isButtonDown = false;
    isButtonUp = true;
}

}  // namespace loo
