/*
 * Turns physics contact callbacks into firing requests, filtered by the other object's name. Each
 * handler finds the object on the far side, compares its name with the configured targets and, on
 * a match, heads for OnTrigger in the shared base, which decides whether anything fires. The
 * counting kind puts a tally between match and request, and the left and right kinds add a
 * comparison of x positions. InitTrigger lifts the firing limit in each kind, so a triggerMaxCount
 * set before initialisation does not survive it.
 */
#include "level/TriggerContacts.h"

#include <climits>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsTypes.h"

namespace loo {

namespace contact {

// The emptiness tests matter because a contact without an object is given an empty name: with
// targetName2 left empty, a bare comparison would accept it. With targets "Unit" and "", the name
// "Unit" passes through the first half and "" through neither.
bool NameMatches(const std::string& name, const std::string& a, const std::string& b) {
    return (!a.empty() && name == a) || (!b.empty() && name == b);
}

namespace {
// Prefers the owner of the collider and falls back to the collision's own object. NameOf accepts a
// null result.
GameObject* Other(const Collision2D& c) {
    if (c.collider) return c.collider->gameObject();
    return c.gameObject;
}
// Returns a reference, so the empty fallback has to be static; a local string would be gone before
// the caller read it.
const std::string& NameOf(const GameObject* go) {
    static const std::string none;
    return go ? go->name() : none;
}
}  // namespace

}  // namespace contact

using contact::NameMatches;
using contact::NameOf;
using contact::Other;

// ---- TriggerCollision ----

void TriggerCollision::Bind(TypeBuilder<TriggerCollision>& b) {
    b.field("targetName", &TriggerCollision::targetName).field("targetName2", &TriggerCollision::targetName2);
}

// Only the limit is written. triggerCount keeps its value, so running Init again does not forget
// earlier firings.
void TriggerCollision::InitTrigger() {
    triggerMaxCount = INT_MAX;
}

void TriggerCollision::OnCollisionEnter2D(const Collision2D& c) {
    const std::string& name = NameOf(Other(c));
    Log::Error("collision2d {}", name);
    if (NameMatches(name, targetName, targetName2)) OnTrigger();
}

void TriggerCollision::OnTriggerEnter2D(Collider2D* other) {
    // A null collider becomes an empty name, which can never match.
    const std::string& name = NameOf(other ? other->gameObject() : nullptr);
    Log::Error("collider2d {}", name);
    if (NameMatches(name, targetName, targetName2)) OnTrigger();
}

// ---- TriggerCollisionCount ----

void TriggerCollisionCount::Bind(TypeBuilder<TriggerCollisionCount>& b) {
    b.field("targetName", &TriggerCollisionCount::targetName)
        .field("targetName2", &TriggerCollisionCount::targetName2)
        .field("needCount", &TriggerCollisionCount::needCount)
        .state("curCount", &TriggerCollisionCount::curCount)
        .field("singleCountEvent", &TriggerCollisionCount::singleCountEvent);
}

void TriggerCollisionCount::InitTrigger() {
    // A repeated Init restarts the tally, so needCount fresh contacts are required again.
    curCount = 0;
    triggerMaxCount = INT_MAX;
}

void TriggerCollisionCount::OnCollisionEnter2D(const Collision2D& c) {
    const std::string& name = NameOf(Other(c));
    Log::Error("collision2d {}", name);
    if (NameMatches(name, targetName, targetName2)) Count();
}

void TriggerCollisionCount::OnTriggerEnter2D(Collider2D* other) {
    const std::string& name = NameOf(other ? other->gameObject() : nullptr);
    Log::Error("collider2d {}", name);
    if (NameMatches(name, targetName, targetName2)) Count();
}

void TriggerCollisionCount::Count() {
    // Counted whether or not the conditions hold; never capped.
    if (curCount < INT_MAX) ++curCount;
    // With needCount 3, contacts one and two invoke singleCountEvent, while the third and later
    // ones call OnTrigger. With the default 0 the first contact already asks. singleCountEvent is
    // invoked directly, so the base's conditions, delay and limit do not apply to it.
    if (curCount >= needCount)
        OnTrigger();
    else
        singleCountEvent.Invoke();
}

// ---- TriggerCollisionExit ----

void TriggerCollisionExit::Bind(TypeBuilder<TriggerCollisionExit>& b) {
    b.field("targetName", &TriggerCollisionExit::targetName)
        .field("targetName2", &TriggerCollisionExit::targetName2);
}

void TriggerCollisionExit::InitTrigger() {
    triggerMaxCount = INT_MAX;
}

void TriggerCollisionExit::OnCollisionExit2D(const Collision2D& c) {
    const std::string& name = NameOf(Other(c));
    Log::Error("collision exit 2d {}", name);
    if (NameMatches(name, targetName, targetName2)) OnTrigger();
}

void TriggerCollisionExit::OnTriggerExit2D(Collider2D* other) {
    const std::string& name = NameOf(other ? other->gameObject() : nullptr);
    Log::Error("collider2D exit 2d {}", name);
    if (NameMatches(name, targetName, targetName2)) OnTrigger();
}

// ---- TriggerCollisionLeft / Right ----

void TriggerCollisionLeft::Bind(TypeBuilder<TriggerCollisionLeft>& b) {
    b.field("targetName", &TriggerCollisionLeft::targetName);
}

void TriggerCollisionLeft::InitTrigger() {
    triggerMaxCount = INT_MAX;
}

void TriggerCollisionLeft::OnTriggerEnter2D(Collider2D* other) {
    GameObject* go = other ? other->gameObject() : nullptr;
    Log::Error("collider2d {}", NameOf(go));
    // The null test must come before the name is read. The empty last argument disables the second
    // target, as this kind has only one.
    if (!go || !NameMatches(go->name(), targetName, std::string())) return;
    // Strict on both sides: with this object at x = 2, a visitor at 1.5 fires the left kind, one
    // at 2.5 the right kind, and one at exactly 2 neither.
    if (go->transform()->position().x < transform()->position().x) OnTrigger();
}

void TriggerCollisionRight::Bind(TypeBuilder<TriggerCollisionRight>& b) {
    b.field("targetName", &TriggerCollisionRight::targetName);
}

void TriggerCollisionRight::InitTrigger() {
    triggerMaxCount = INT_MAX;
}

void TriggerCollisionRight::OnTriggerEnter2D(Collider2D* other) {
    GameObject* go = other ? other->gameObject() : nullptr;
    Log::Error("collider2d {}", NameOf(go));
    if (!go || !NameMatches(go->name(), targetName, std::string())) return;
    if (go->transform()->position().x > transform()->position().x) OnTrigger();
}

LOO_REGISTER(TriggerCollision)
LOO_REGISTER(TriggerCollisionCount)
LOO_REGISTER(TriggerCollisionExit)
LOO_REGISTER(TriggerCollisionLeft)
LOO_REGISTER(TriggerCollisionRight)

}  // namespace loo
