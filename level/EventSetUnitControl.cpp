/*
 * Switches the movement and animation components of the player's unit on or off, on request from
 * level events and once by itself at the first activation. Every op reaches its component through
 * one of two caching finders, which search again when the cached component is gone. A missing
 * movement component is logged, a missing animation component is passed over silently.
 */
#include "level/EventSetUnitControl.h"

#include "engine/core/Log.h"
#include "level/LevelRefs.h"

namespace loo {

void EventSetUnitControl::Bind(TypeBuilder<EventSetUnitControl>& b) {
    b.field("mEnable", &EventSetUnitControl::mEnable)
        .op("Movment", &EventSetUnitControl::Movment)
        .op("EnableMovment", &EventSetUnitControl::EnableMovment)
        .op("DisableMovement", &EventSetUnitControl::DisableMovement)
        .op("Animation", &EventSetUnitControl::Animation)
        .op("EnableAnimation", &EventSetUnitControl::EnableAnimation)
        .op("DisableAnimation", &EventSetUnitControl::DisableAnimation);
}

BaseMovement* EventSetUnitControl::Movent() {
    // A component marked as destroyed can still be reachable, so the mark is tested as well as the
    // reference. As long as the cached component lives it is returned without asking for the
    // current unit again.
    if (BaseMovement* m = movent.Get(); m && !m->IsDestroyed()) return m;
    GameObject* unit = UnitObject();
    // Looks on the unit's own object only, while the animation is also searched for among its
    // children.
    movent = unit ? unit->GetComponent<BaseMovement>() : nullptr;
    return movent.Get();
}

namespace {
// Depth first over switched-on children, the unit's own object first (also while the
// unit itself is switched off, as it is between levels).
UnitAnimation* FindAnimation(GameObject* go) {
    if (UnitAnimation* a = go->GetComponent<UnitAnimation>()) return a;
    // Sibling order decides, and depth goes before breadth: an animation on a grandchild under the
    // first child wins over one on the second child.
    for (Transform* c : go->transform()->children())
        if (c->gameObject()->activeSelf())
            if (UnitAnimation* a = FindAnimation(c->gameObject())) return a;
    return nullptr;
}
}  // namespace

UnitAnimation* EventSetUnitControl::Animation2() {
    if (UnitAnimation* a = animation.Get(); a && !a->IsDestroyed()) return a;
    GameObject* unit = UnitObject();
    // Finding nothing stores null, so the next call searches again.
    animation = unit ? FindAnimation(unit) : nullptr;
    return animation.Get();
}

void EventSetUnitControl::EnableMovment() {
    if (BaseMovement* m = Movent())
        m->SetEnabled(true);
    else
        LogMissingRef(this, "EnableMovment", "the unit's BaseMovement");
}

void EventSetUnitControl::DisableMovement() {
    if (BaseMovement* m = Movent())
        m->SetEnabled(false);
    else
        LogMissingRef(this, "DisableMovement", "the unit's BaseMovement");
}

void EventSetUnitControl::EnableAnimation() {
    if (UnitAnimation* a = Animation2()) a->SetEnabled(true);
}

void EventSetUnitControl::DisableAnimation() {
    if (UnitAnimation* a = Animation2()) a->SetEnabled(false);
}

void EventSetUnitControl::Movment(bool enable) {
    if (enable)
        EnableMovment();
    else
        DisableMovement();
}

void EventSetUnitControl::Animation(bool enable) {
    if (enable)
        EnableAnimation();
    else
        DisableAnimation();
}

void EventSetUnitControl::OnEnable() {
    // Applied once only, so that switching this object off and on later does not undo what the ops
    // have set since. The flag is raised even if the unit is missing, so there is no second
    // attempt.
    if (m_applied) return;
    m_applied = true;
    if (mEnable) {
        EnableMovment();
        EnableAnimation();
    } else {
        DisableMovement();
        DisableAnimation();
    }
}

LOO_REGISTER(EventSetUnitControl)

}  // namespace loo
