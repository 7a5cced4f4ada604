/*
 * Moves an element with the one pointer that began dragging it. OnBeginDrag stores that pointer's
 * id and the grab offset, and later events from other pointers are ignored. Each move happens
 * before its event fires, so listeners see the new position.
 */
#include "engine/gui/DragHandle.h"

#include <algorithm>

#include "engine/gui/GuiSystem.h"
#include "engine/gui/RectTransform.h"

namespace loo {

void DragHandle::Bind(TypeBuilder<DragHandle>& b) {
    b.field("keepOnScreen", &DragHandle::keepOnScreen)
        .field("onBeginDrag", &DragHandle::onBeginDrag)
        .field("onDrag", &DragHandle::onDrag)
        .field("onEndDrag", &DragHandle::onEndDrag)
        .readonly("dragging", &DragHandle::dragging);
}

LOO_REGISTER(DragHandle)

void DragHandle::OnBeginDrag(const PointerEventData& e) {
    if (m_dragging) return;  // one pointer drags at a time
    m_dragging = true;
    m_pointer = e.pointerId;
    // Measured from the press point because the drag begins some pixels later: element at 100,
    // pressed at 90, gives 10, so a pointer now at 102 puts the element at 112.
    m_grab = transform()->position().xy() - e.pressPosition;
    MoveTo(e.position);
    onBeginDrag.Invoke();
}

void DragHandle::OnDrag(const PointerEventData& e) {
    if (!m_dragging || e.pointerId != m_pointer) return;
    MoveTo(e.position);
    onDrag.Invoke();
}

void DragHandle::OnEndDrag(const PointerEventData& e) {
    if (!m_dragging || e.pointerId != m_pointer) return;
    m_dragging = false;
    onEndDrag.Invoke();
}

// Once disabled it gets no end event, and a flag left set would refuse every later drag. onEndDrag
// does not fire here.
void DragHandle::OnDisable() { m_dragging = false; }

void DragHandle::MoveTo(Vec2 pointer) {
    Transform* t = transform();
    Vec3 now = t->position();
    Vec2 want = pointer + m_grab;
    if (keepOnScreen) {
        if (RectTransform* rt = RectTransform::Of(gameObject())) {
            Vec2 screen = GuiSystem::For(world()).screenSize();
            GuiRect r = rt->WorldRect();
            // Bounds of the rect once moved; pushed back in where they stick out.
            float x0 = r.x + (want.x - now.x), y0 = r.y + (want.y - now.y);
            // With width 200 on a 1000 wide screen, x0 = 850 sticks out by 50 and is pulled back
            // 50. A rect wider than the screen moves freely on this axis.
            if (r.w <= screen.x) want.x += std::max(0.0f, -x0) - std::max(0.0f, x0 + r.w - screen.x);
            if (r.h <= screen.y) want.y += std::max(0.0f, -y0) - std::max(0.0f, y0 + r.h - screen.y);
        }
    }
    if (want != now.xy()) t->SetPosition({want.x, want.y, now.z});
}

}  // namespace loo
