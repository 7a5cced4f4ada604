#pragma once
// Relays the pointer events of any GUI object to code callbacks.
#include <functional>

#include "engine/core/Bind.h"
#include "engine/gui/PointerEvents.h"

namespace loo {

class EventTriggerListener : public Behaviour,
                             public IPointerClickHandler,
                             public IPointerDownHandler,
                             public IPointerEnterHandler,
                             public IPointerExitHandler,
                             public IPointerUpHandler {
    LOO_COMPONENT(EventTriggerListener, Behaviour)
public:
    static void Bind(TypeBuilder<EventTriggerListener>&) {}

    using VoidDelegate = std::function<void(GameObject*)>;
    using VoidDelegateEvent = std::function<void(const PointerEventData&)>;

    VoidDelegate onClick, onDown, onEnter, onExit, onUp, onSelect, onUpdateSelect;
    VoidDelegateEvent onDownEvent, onUpEvent;

    // The relay on the object, added when it has none; nullptr for no object.
    static EventTriggerListener* Get(GameObject* go);

    void OnPointerClick(const PointerEventData& e) override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    // The GUI toolkit has no selection yet; these relay when a caller reports one.
    void OnSelect();
    void OnUpdateSelected();
};

}  // namespace loo
