#pragma once
// Props the player drags with a finger or the mouse. A press on the object's
// collider starts a drag that lasts while the primary pointer is held; the grab
// point stays under the pointer. They move only while the level is being played.
#include "engine/core/Bind.h"
#include "engine/math/Vec.h"
#include "engine/render/Camera.h"

namespace loo {

// Horizontal drag, held inside [edgeLeftX, edgeRightX].
class DragObject : public Behaviour {
    LOO_COMPONENT(DragObject, Behaviour)
public:
    static void Bind(TypeBuilder<DragObject>& b);

    Vec3 offset;  // grab offset, screen space
    Ref<Camera> curCamera;
    float edgeLeftX = 0;
    float edgeRightX = 0;

    void Start() override;
    void OnMouseDown() override;

private:
    Coroutine Drag();
};

// Vertical drag, held inside [edgeBottomY, edgeTopY].
class DragObjectY : public Behaviour {
    LOO_COMPONENT(DragObjectY, Behaviour)
public:
    static void Bind(TypeBuilder<DragObjectY>& b);

    Vec3 offset;
    Ref<Camera> curCamera;
    float edgeBottomY = 0;
    float edgeTopY = 0;

    void Start() override;
    void OnMouseDown() override;

private:
    Coroutine Drag();
};

// Free drag that a wired Close() stops for good.
class DragObjectAdvance : public Behaviour {
    LOO_COMPONENT(DragObjectAdvance, Behaviour)
public:
    static void Bind(TypeBuilder<DragObjectAdvance>& b);

    Vec3 offset;
    Ref<Camera> curCamera;
    bool closed = false;

    void Close() { closed = true; }

    void Start() override;
    void OnMouseDown() override;

private:
    Coroutine Drag();
};

}  // namespace loo
