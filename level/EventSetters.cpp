/*
 * Changes one property of one object, immediately, each time a level event calls an op. The wired
 * references are resolved on every call; a missing one is logged and the call returns without
 * changing anything. The parent and position setters act on the transform they are given or else
 * on the player's unit, and for that they offer two overloads under one op name. Only the position
 * setter carries something from call to call, the index of its next point.
 */
#include "level/EventSetters.h"

#include "engine/core/Log.h"
#include "level/LevelRefs.h"

namespace loo {

void EventSetCollider::Bind(TypeBuilder<EventSetCollider>& b) {
    b.field("mCollider", &EventSetCollider::mCollider).op("SetCollider", &EventSetCollider::SetCollider);
}

void EventSetCollider::SetCollider(bool enable) {
    Collider2D* c = mCollider.Get();
    if (!c) {
        Log::Error("mCollider is null");
        return;
    }
    c->SetEnabled(enable);
}

void EventSetColor::Bind(TypeBuilder<EventSetColor>& b) {
    b.field("targetColor", &EventSetColor::targetColor)
        .field("targetSprte", &EventSetColor::targetSprte)
        .op("SetColor", &EventSetColor::SetColor);
}

void EventSetColor::SetColor() {
    SpriteRenderer* s = targetSprte.Get();
    if (!s) return LogMissingRef(this, "SetColor", "targetSprte");
    // Replaces the whole colour, alpha included: a targetColor left at its default of (0, 0, 0, 0)
    // makes the sprite fully transparent.
    s->color = targetColor;
}

void EventSetParent::Bind(TypeBuilder<EventSetParent>& b) {
    // The typed member pointers choose between the overloads; the bare name would be ambiguous
    // when passed to op.
    void (EventSetParent::*withArg)(Transform*) = &EventSetParent::SetParent;
    void (EventSetParent::*onUnit)() = &EventSetParent::SetParent;
    b.field("parentTsf", &EventSetParent::parentTsf).op("SetParent", onUnit).op("SetParent", withArg);
}

void EventSetParent::SetParent(Transform* targetTsf) {
    // TriggerBase invokes its transform event with a null argument, so an op wired to that event
    // acts on the unit.
    Transform* t = targetTsf ? targetTsf : UnitTransform();
    if (!t) return LogMissingRef(this, "SetParent", "the unit (GameCtrl.curUnit)");
    Transform* parent = parentTsf.Get();
    // Hanging an object under itself or its own descendant would close the parent chain into a
    // ring, and walks to the root such as ObjectPath would never end. A null parent skips the test
    // and means the scene root.
    if (parent && (parent == t || parent->IsChildOf(t))) {
        Log::Error("{}: EventSetParent.SetParent: {} cannot go under itself; skipped", ObjectPath(this),
                   ObjectPath(t->gameObject()));
        return;
    }
    // Never under an object about to go: the unit would go with it.
    if (parent && Leaving(parent->gameObject())) return;
    t->SetParent(parent, true);
}

void EventSetPosition::Bind(TypeBuilder<EventSetPosition>& b) {
    void (EventSetPosition::*withArg)(Transform*) = &EventSetPosition::SetPosition;
    void (EventSetPosition::*onUnit)() = &EventSetPosition::SetPosition;
    b.field("TSF", &EventSetPosition::TSF)
        .state("index", &EventSetPosition::index)
        .op("SetPosition", onUnit)
        .op("SetPosition", withArg);
}

void EventSetPosition::SetPosition(Transform* tsf) {
    if (TSF.empty()) return LogMissingRef(this, "SetPosition", "TSF (no points)");
    // Wrapping happens on entry, not after the increment, so index may equal the size between
    // calls: with three points it reads 1, 2, 3 after three calls, and the fourth call goes back
    // to point 0.
    if (index >= int(TSF.size()) || index < 0) index = 0;
    Transform* point = TSF[size_t(index)].Get();
    if (!point) {
        Log::Error("{}: EventSetPosition.SetPosition: TSF[{}] is not set or gone; skipped", ObjectPath(this),
                   index);
        return;
    }
    Transform* t = tsf ? tsf : UnitTransform();
    if (!t) return LogMissingRef(this, "SetPosition", "the unit (GameCtrl.curUnit)");
    t->SetPosition(point->position());
    // Reached only after a real move; a refused call leaves the same point next in turn.
    ++index;
}

void EventSetRigidbody::Bind(TypeBuilder<EventSetRigidbody>& b) {
    b.field("rigidbody2D", &EventSetRigidbody::rigidbody2D)
        .op("SetIsKinematic", &EventSetRigidbody::SetIsKinematic)
        .op("SetVelocityZero", &EventSetRigidbody::SetVelocityZero);
}

void EventSetRigidbody::SetIsKinematic(bool enable) {
    Rigidbody2D* rb = rigidbody2D.Get();
    if (!rb) {
        Log::Error("rigidbody2D is null");
        return;
    }
    rb->SetIsKinematic(enable);
}

void EventSetRigidbody::SetVelocityZero() {
    Rigidbody2D* rb = rigidbody2D.Get();
    if (!rb) return LogMissingRef(this, "SetVelocityZero", "rigidbody2D");
    rb->SetVelocity({0, 0});
}

LOO_REGISTER(EventSetCollider)
LOO_REGISTER(EventSetColor)
LOO_REGISTER(EventSetParent)
LOO_REGISTER(EventSetPosition)
LOO_REGISTER(EventSetRigidbody)

}  // namespace loo
