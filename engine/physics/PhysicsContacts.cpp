// Contact bookkeeping: Box2D's begin/end queued during the step, delivered after
// it; exits for colliders that leave the simulation delivered at once.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/physics/Rigidbody2D.h"

namespace loo {

namespace {

// Index in the high half, generation in the low: index 2, gen 5 gives 0x0000000200000005. An
// object that reuses an index under a new generation therefore gets a different number.
uint64_t Pack(ObjectId id) {
    return (uint64_t(id.index) << 32) | id.gen;
}

// A collider without a rigid body counts as standing still.
Vec2 VelocityOf(const Collider2D* c) {
    const Rigidbody2D* rb = c->attachedRigidbody();
    return rb ? rb->velocity() : Vec2{};
}

}  // namespace

bool PhysicsWorld2D::Filter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    return m_w.PairAllowed(a, b);
}

// Reads the applied layer, not the editable field, so the answer only changes once a sync has
// taken the new layer over. A fixture that leads to no collider touches nothing.
bool PhysicsWorld2D::PairAllowed(const b2Fixture* a, const b2Fixture* b) const {
    const Collider2D* ca = ColliderOf(a);
    const Collider2D* cb = ColliderOf(b);
    if (!ca || !cb) return false;
    return LayersCollide(ca->m_appliedLayer, cb->m_appliedLayer);
}

// Smaller id first, so (a, b) and (b, a) find the same entry in m_pairs whichever way round Box2D
// names the fixtures.
PhysicsWorld2D::PairKey PhysicsWorld2D::KeyOf(const Collider2D* a, const Collider2D* b) {
    uint64_t x = Pack(a->Id()), y = Pack(b->Id());
    return x < y ? PairKey{x, y} : PairKey{y, x};
}

// Called from inside Box2D, so it only copies what Dispatch will need later. Colliders are kept as
// slot and generation instead of pointers, since either may leave before the event is delivered.
void PhysicsWorld2D::QueueContact(b2Contact* contact, bool begin) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    ContactEvent e;
    e.begin = begin;
    e.trigger = fa->IsSensor() || fb->IsSensor();
    e.slotA = int(fa->GetUserData().pointer);
    e.slotB = int(fb->GetUserData().pointer);
    if (e.slotA < 0 || e.slotB < 0 || size_t(e.slotA) >= m_slots.size() || size_t(e.slotB) >= m_slots.size())
        return;
    // The generation tells this collider from a later one that is given the same slot.
    e.genA = m_slots[size_t(e.slotA)].gen;
    e.genB = m_slots[size_t(e.slotB)].gen;
    // B as seen from A: with A moving at (3, 0) and B at (1, 0) this is (-2, 0). Receivers on B's
    // side get it negated.
    e.relVelBA = ToVec(fb->GetBody()->GetLinearVelocity() - fa->GetBody()->GetLinearVelocity());
    // The manifold is read now because the contact belongs to Box2D and may be gone after the
    // step. Sensors produce no contact points, and exits report none.
    if (begin && !e.trigger) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        e.pointCount = std::min(contact->GetManifold()->pointCount, 2);
        e.normalAB = ToVec(wm.normal);
        for (int i = 0; i < e.pointCount; ++i) {
            e.points[i] = ToVec(wm.points[i]);
            e.separations[i] = wm.separations[i];
        }
    }
    m_events.push_back(e);
}

void PhysicsWorld2D::Dispatch() {
    if (m_events.empty()) return;
    std::swap(m_batch, m_events);  // callbacks may queue more (for the next step)
    for (size_t i = 0; i < m_batch.size(); ++i) {
        const ContactEvent e = m_batch[i];
        Collider2D* a = SlotCollider(e.slotA, e.genA);
        Collider2D* b = SlotCollider(e.slotB, e.genB);
        if (!a || !b) continue;  // one side left since; its exits went out then
        PairKey key = KeyOf(a, b);
        if (e.begin) {
            // One enter per pair: a begin for a pair already listed is dropped, as is an end for
            // one that is not.
            if (m_pairs.count(key)) continue;
            m_pairs.emplace(key, PairState{a, b, e.trigger, ++m_pairSeq});
            DeliverEnter(e, a, b, key);
        } else {
            auto it = m_pairs.find(key);
            if (it == m_pairs.end()) continue;
            // Copied and erased before the callbacks run: they may alter m_pairs, which could
            // invalidate the iterator, and a collider removed in a callback must not find this
            // pair and queue a second exit.
            PairState st = it->second;
            m_pairs.erase(it);
            Collider2D* sa = st.a.Get();
            Collider2D* sb = st.b.Get();
            // The pair keeps the order of its begin event, while the end may name the two the
            // other way round; then the velocity has to change sign.
            if (sa && sb) DeliverExit(sa, sb, st.trigger, sa == a ? e.relVelBA : -e.relVelBA);
        }
    }
    m_batch.clear();
}

// Takes every pair of this collider off the list and queues its exit. Works from m_pairs, so it
// does not wait for Box2D to report the ends; when those arrive, Dispatch no longer finds the
// pair.
void PhysicsWorld2D::QueueExits(const Collider2D* c) {
    if (m_pairs.empty()) return;
    uint64_t id = Pack(c->Id());
    // Only entries added from here on are sorted; those before may already be under delivery by
    // FlushExits.
    size_t first = m_exits.size();
    for (auto it = m_pairs.begin(); it != m_pairs.end();) {
        if (it->first.first != id && it->first.second != id) {
            ++it;
            continue;
        }
        Collider2D* a = it->second.a.Get();
        Collider2D* b = it->second.b.Get();
        // The pair whose enter is being delivered right now waits in m_heldExit until both sides
        // have heard the enter.
        auto& to = m_entering && *m_entering == it->first ? m_heldExit : m_exits;
        // Velocities are taken now, while the collider is still tied to its body.
        if (a && b) to.push_back({a, b, it->second.trigger, VelocityOf(b) - VelocityOf(a), it->second.seq});
        it = m_pairs.erase(it);
    }
    // In the order the contacts began, not in the order of object ids (ids are
    // reused, so that order changes from run to run).
    std::sort(m_exits.begin() + long(first), m_exits.end(),
              [](const PendingExit& x, const PendingExit& y) { return x.seq < y.seq; });
}

void PhysicsWorld2D::FlushExits() {
    if (m_flushing || m_inSync) return;  // the running flush or sync delivers them
    m_flushing = true;
    // By index and with a copy, since a callback may remove colliders and so append to m_exits;
    // the loop then delivers those exits too.
    for (size_t i = 0; i < m_exits.size(); ++i) {
        PendingExit x = m_exits[i];
        Collider2D* a = x.a.Get();
        Collider2D* b = x.b.Get();
        if (a && b) DeliverExit(a, b, x.trigger, x.relVelBA);
    }
    m_exits.clear();
    m_flushing = false;
}

// Calls every component on the receiver's object. Any call may destroy or deactivate the object or
// either collider, or change the component list, so everything is looked up again through the Refs
// before each one.
template <class Fn>
void PhysicsWorld2D::DeliverSide(Collider2D* receiver, Collider2D* other, Fn&& call) {
    Ref<GameObject> go(receiver->gameObject());
    Ref<Collider2D> self(receiver), them(other);
    for (size_t i = 0;; ++i) {
        GameObject* g = go.Get();
        if (!g || g->IsDestroyed() || !g->activeInHierarchy()) return;
        if (!self.Get() || !them.Get()) return;
        const auto& comps = g->components();
        if (i >= comps.size()) return;
        Component* c = comps[i].get();
        if (c->IsDestroyed()) continue;
        call(c);
    }
}

namespace {
// Seen from the receiver: `collider` and `rigidbody` are the other side's, `otherCollider` and
// `otherRigidbody` its own.
Collision2D MakeCollision(Collider2D* receiver, Collider2D* other, Vec2 relVel) {
    Collision2D col;
    col.collider = other;
    col.otherCollider = receiver;
    col.rigidbody = other->attachedRigidbody();
    col.otherRigidbody = receiver->attachedRigidbody();
    col.gameObject = other->gameObject();
    col.transform = other->transform();
    col.relativeVelocity = relVel;
    return col;
}
}  // namespace

void PhysicsWorld2D::DeliverEnter(const ContactEvent& e, Collider2D* a, Collider2D* b, const PairKey& key) {
    // A callback may end this very contact; everyone still hears the enter first.
    m_entering = &key;
    DeliverEnterSides(e, a, b);
    m_entering = nullptr;
    // Both sides know of the enter now, so the held exits join the queue. If a flush is already
    // running further up, FlushExits returns at once and that flush delivers them.
    if (!m_heldExit.empty()) {
        m_exits.insert(m_exits.end(), m_heldExit.begin(), m_heldExit.end());
        m_heldExit.clear();
        FlushExits();
    }
}

void PhysicsWorld2D::DeliverEnterSides(const ContactEvent& e, Collider2D* a, Collider2D* b) {
    if (e.trigger) {
        DeliverSide(a, b, [b](Component* c) { c->OnTriggerEnter2D(b); });
        DeliverSide(b, a, [a](Component* c) { c->OnTriggerEnter2D(a); });
        return;
    }
    // Box2D's normal points from A to B; each side gets it pointing at itself.
    Collision2D ca = MakeCollision(a, b, e.relVelBA);
    Collision2D cb = MakeCollision(b, a, -e.relVelBA);
    ca.contactCount = cb.contactCount = e.pointCount;
    for (int i = 0; i < e.pointCount; ++i) {
        // With a normal of (0, 1) from A to B, A receives (0, -1) and B receives (0, 1).
        ca.contacts[i] = {e.points[i], -e.normalAB, e.separations[i]};
        cb.contacts[i] = {e.points[i], e.normalAB, e.separations[i]};
    }
    DeliverSide(a, b, [&ca](Component* c) { c->OnCollisionEnter2D(ca); });
    DeliverSide(b, a, [&cb](Component* c) { c->OnCollisionEnter2D(cb); });
}

// `trigger` is the value stored when the pair began, so the exit is of the same sort as its enter
// even if isTrigger was switched in between.
void PhysicsWorld2D::DeliverExit(Collider2D* a, Collider2D* b, bool trigger, Vec2 relVelBA) {
    if (trigger) {
        DeliverSide(a, b, [b](Component* c) { c->OnTriggerExit2D(b); });
        DeliverSide(b, a, [a](Component* c) { c->OnTriggerExit2D(a); });
        return;
    }
    Collision2D ca = MakeCollision(a, b, relVelBA);
    Collision2D cb = MakeCollision(b, a, -relVelBA);
    DeliverSide(a, b, [&ca](Component* c) { c->OnCollisionExit2D(ca); });
    DeliverSide(b, a, [&cb](Component* c) { c->OnCollisionExit2D(cb); });
}

}  // namespace loo
