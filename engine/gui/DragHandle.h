#pragma once
// Lets the pointer drag its element around the screen while it is enabled. The
// point where the pointer went down stays under the pointer for the whole drag
// (the element does not jump to the pointer). With keepOnScreen the element's
// rect is held inside the screen. Fires onBeginDrag, onDrag (each frame it
// moves) and onEndDrag. A press that turns into a drag does not click the
// button it may sit on.
#include "engine/core/Bind.h"
#include "engine/core/WiredEvent.h"
#include "engine/gui/PointerEvents.h"

namespace loo {

class DragHandle : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
    LOO_COMPONENT(DragHandle, Behaviour)
public:
    static void Bind(TypeBuilder<DragHandle>& b);

    bool keepOnScreen = true;
    VoidEvent onBeginDrag, onDrag, onEndDrag;

    bool dragging() const { return m_dragging; }

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void OnDisable() override;

private:
    void MoveTo(Vec2 pointer);

    bool m_dragging = false;
    int m_pointer = 0;
    Vec2 m_grab;  // element position minus the press point, screen pixels
};

}  // namespace loo
