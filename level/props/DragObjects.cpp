/*
 * Moves three kinds of prop with the pointer. Start stores the main camera and a press starts a
 * coroutine on the shared DragLoop, which measures the grab offset once and then, frame by frame,
 * turns the pointer position into a world target. Each kind passes a lambda that applies its own
 * limits to that target. The loop ends when the pointer is released or the camera is gone.
 */
#include "level/props/DragObjects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/GameCtrl.h"

namespace loo {
namespace {

// No controller, or one being destroyed, counts as not playing.
bool Playing() {
    GameCtrl* ctrl = GameCtrl::Peek();
    return ctrl && !ctrl->IsDestroyed() && ctrl->gameState == EGameState::Game;
}

Camera* CameraOf(const Ref<Camera>& cam, const Component& who) {
    Camera* c = cam.Get();
    if (!c) Log::Warn("{}: no main camera, drag skipped", who.gameObject()->name());
    return c;
}

// Screen point of the object minus the pointer: keeps the grab point under the finger.
Vec3 GrabOffset(Camera& cam, const Transform& t) {
    Vec3 screen = cam.WorldToScreenPoint(t.position());
    Vec2 p = Input::PrimaryPosition();
    return screen - Vec3{p.x, p.y, 0};
}

// offset.z carries the object's screen depth, so the drag keeps that depth. An object at screen
// (300, 200) grabbed at (290, 205) has offset (10, -5); moving the pointer to (400, 205) gives
// screen target (410, 200).
Vec3 Target(Camera& cam, Vec3 offset) {
    Vec2 p = Input::PrimaryPosition();
    return cam.ScreenToWorldPoint({p.x + offset.x, p.y + offset.y, offset.z});
}

// Drag routine shared by the three props: `apply` moves the object to a target.
template <class Apply>
Coroutine DragLoop(Behaviour& self, Ref<Camera> camRef, Vec3& offset, Apply apply) {
    // camRef and apply are taken by value and so live in the coroutine frame. self and offset are
    // references, so the component must outlive the loop.
    Camera* cam = CameraOf(camRef, self);
    if (!cam) co_return;
    offset = GrabOffset(*cam, *self.transform());
    while (Input::PrimaryHeld()) {
        cam = camRef.Get();
        if (!cam) co_return;  // the camera went away mid-drag
        // Outside play the loop keeps waiting without moving anything. The offset is not measured
        // again, so if play resumes with the pointer still held, the prop jumps to it.
        if (Playing()) apply(Target(*cam, offset));
        co_await NextFrame{};
    }
}

}  // namespace

// ---- DragObject ---------------------------------------------------------------

void DragObject::Bind(TypeBuilder<DragObject>& b) {
    b.state("offset", &DragObject::offset)
        .state("curCamera", &DragObject::curCamera)
        .field("edgeLeftX", &DragObject::edgeLeftX)
        .field("edgeRightX", &DragObject::edgeRightX);
}

void DragObject::Start() {
    // Looked up once; a later change of main camera is not followed.
    curCamera = Camera::MainOf(world());
}

void DragObject::OnMouseDown() {
    StartCoroutine(Drag());
}

Coroutine DragObject::Drag() {
    return DragLoop(*this, curCamera, offset, [this](Vec3 target) {
        Vec3 p = transform()->position();
        p.x = target.x;
        // With edges -2 and 2, a target of 3.5 ends at 2. Left at their default 0, the edges pin
        // the prop to x = 0.
        if (p.x < edgeLeftX)
            p.x = edgeLeftX;
        else if (p.x > edgeRightX)
            p.x = edgeRightX;
        transform()->SetPosition(p);
    });
}

// ---- DragObjectY --------------------------------------------------------------

void DragObjectY::Bind(TypeBuilder<DragObjectY>& b) {
    b.state("offset", &DragObjectY::offset)
        .state("curCamera", &DragObjectY::curCamera)
        .field("edgeBottomY", &DragObjectY::edgeBottomY)
        .field("edgeTopY", &DragObjectY::edgeTopY);
}

void DragObjectY::Start() {
    curCamera = Camera::MainOf(world());
}

void DragObjectY::OnMouseDown() {
    StartCoroutine(Drag());
}

Coroutine DragObjectY::Drag() {
    return DragLoop(*this, curCamera, offset, [this](Vec3 target) {
        Vec3 p = transform()->position();
        // Only y follows the pointer; x and z keep their current values.
        p.y = target.y;
        if (p.y < edgeBottomY)
            p.y = edgeBottomY;
        else if (p.y > edgeTopY)
            p.y = edgeTopY;
        transform()->SetPosition(p);
    });
}

// ---- DragObjectAdvance --------------------------------------------------------

void DragObjectAdvance::Bind(TypeBuilder<DragObjectAdvance>& b) {
    b.state("offset", &DragObjectAdvance::offset)
        .state("curCamera", &DragObjectAdvance::curCamera)
        .state("closed", &DragObjectAdvance::closed)
        .op("Close", &DragObjectAdvance::Close);
}

void DragObjectAdvance::Start() {
    curCamera = Camera::MainOf(world());
}

void DragObjectAdvance::OnMouseDown() {
    StartCoroutine(Drag());
}

Coroutine DragObjectAdvance::Drag() {
    return DragLoop(*this, curCamera, offset, [this](Vec3 target) {
        // Checked on each step, so Close also freezes a drag in progress, although the loop runs
        // on until release.
        if (!closed) transform()->SetPosition(target);
    });
}

LOO_REGISTER(DragObject)
LOO_REGISTER(DragObjectY)
LOO_REGISTER(DragObjectAdvance)

}  // namespace loo
