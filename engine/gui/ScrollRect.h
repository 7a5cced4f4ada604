#pragma once
// Scrolls its content rect inside the viewport (its own rect unless set) by
// dragging, by the mouse wheel and, after a drag, by inertia. The content never
// leaves a gap: when it is larger than the viewport its edges stay outside the
// viewport's, and when it is smaller it sits at the top (vertical) or left
// (horizontal). Put a RectMask2D on the viewport to clip what is outside.
#include "engine/core/Bind.h"
#include "engine/gui/PointerEvents.h"
#include "engine/gui/RectTransform.h"

namespace loo {

class ScrollRect : public Behaviour,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
    LOO_COMPONENT(ScrollRect, Behaviour)
public:
    static void Bind(TypeBuilder<ScrollRect>& b);

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float scrollSensitivity = 40;     // canvas units per wheel step
    Vec2 velocity;                    // canvas units per second

    // 0 at the bottom (left) end, 1 at the top (right) end; 1 when there is nothing to scroll.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);
    bool dragging() const { return m_dragging; }
    void StopMovement() { velocity = {}; }

    // Puts the content back inside its limits now.
    void Clamp();

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void OnScroll(const PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    RectTransform* View() const;
    // Content units per screen pixel along each axis.
    Vec2 PixelToContent() const;
    void MoveContentTo(Vec2 anchored);

    bool m_dragging = false;
    Vec2 m_startContent, m_startPointer, m_lastContent;
};

}  // namespace loo
