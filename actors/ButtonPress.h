#pragma once
// A hold button of the play panel (left, right): fires every frame while held,
// and once when let go or left.
#include "engine/core/Bind.h"
#include "engine/core/WiredEvent.h"
#include "engine/gui/PointerEvents.h"

namespace loo {

class ButtonPress : public Behaviour,
                    public IPointerDownHandler,
                    public IPointerUpHandler,
                    public IPointerExitHandler {
    LOO_COMPONENT(ButtonPress, Behaviour)
public:
    static void Bind(TypeBuilder<ButtonPress>& b);

    VoidEvent m_voidEvent;  // every frame while held
    VoidEvent m_ExitEvent;  // lifted or left
    VoidEvent OnDownEvent;  // pressed
    bool isDown = false;    // from the press to the end of that frame
    bool isPress = false;   // from the press until lifted or left

    bool IsDown() const { return isDown; }
    void SetIsDown(bool v) { isDown = v; }
    bool IsPress() const { return isPress; }
    void SetIsPress(bool v) { isPress = v; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;
    void LateUpdate() override;

private:
    Coroutine ClearDownAtEndOfFrame();
};

// The jump button: fires at every press (a second finger fires it again).
class ButtonDown : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
    LOO_COMPONENT(ButtonDown, Behaviour)
public:
    static void Bind(TypeBuilder<ButtonDown>& b);

    VoidEvent onButtonDown;
    bool isButtonDown = false;  // from an accepted press to the end of that frame
    bool isButtonUp = true;     // while not held

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

private:
    Coroutine ClearDownAtEndOfFrame();
};

}  // namespace loo
