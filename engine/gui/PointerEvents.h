#pragma once
// Pointer events of the GUI. A component receives one by implementing the
// interface; the event system finds the receiver by walking up from the element
// under the pointer to the first object with an active, enabled component that
// implements it (so a press on a button's label reaches the button), and calls
// every such component on that object.
#include "engine/math/Vec.h"

namespace loo {

class GameObject;

struct PointerEventData {
    int pointerId = -1;          // -1 the mouse, 0 and up fingers
    Vec2 position;               // screen pixels, y up
    Vec2 delta;                  // movement since the previous frame
    Vec2 pressPosition;          // where the pointer went down
    Vec2 scrollDelta;            // wheel steps (y: away from the user)
    GameObject* pointerPress = nullptr;     // the object that received the press
    GameObject* rawPointerPress = nullptr;  // the element that was hit at the press
    GameObject* pointerEnter = nullptr;     // the element under the pointer
    GameObject* pointerDrag = nullptr;      // the object being dragged
    bool dragging = false;
    bool eligibleForClick = false;
};

// Common base, so a component can decline events it has no use for right now.
class IEventHandler {
public:
    virtual ~IEventHandler() = default;
    // False: the event goes on up to the next receiver, as if this one did not exist.
    virtual bool AcceptsPointerEvents() const { return true; }
};

class IPointerDownHandler : public virtual IEventHandler {
public:
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};
class IPointerUpHandler : public virtual IEventHandler {
public:
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};
class IPointerEnterHandler : public virtual IEventHandler {
public:
    virtual void OnPointerEnter(const PointerEventData& e) = 0;
};
class IPointerExitHandler : public virtual IEventHandler {
public:
    virtual void OnPointerExit(const PointerEventData& e) = 0;
};
// Down and up on the same element, and no drag in between.
class IPointerClickHandler : public virtual IEventHandler {
public:
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};
class IBeginDragHandler : public virtual IEventHandler {
public:
    virtual void OnBeginDrag(const PointerEventData& e) = 0;
};
class IDragHandler : public virtual IEventHandler {
public:
    virtual void OnDrag(const PointerEventData& e) = 0;
};
class IEndDragHandler : public virtual IEventHandler {
public:
    virtual void OnEndDrag(const PointerEventData& e) = 0;
};
class IScrollHandler : public virtual IEventHandler {
public:
    virtual void OnScroll(const PointerEventData& e) = 0;
};

}  // namespace loo
