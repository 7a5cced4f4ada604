// Ray casts, point tests and pointer presses.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace loo {

namespace {

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Box2D reports fixtures in broad-phase order; every hit is collected and sorted.
template <class F>
class RayCollector : public b2RayCastCallback {
public:
    explicit RayCollector(F f) : m_f(std::move(f)) {}
    float ReportFixture(b2Fixture* fx, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        m_f(fx, point, normal, fraction);
        return 1.0f;  // keep going: all hits, not just the nearest
    }

private:
    F m_f;
};

// Hands on every fixture whose broad-phase box meets the queried one; returning true keeps the
// query going.
template <class F>
class AabbCollector : public b2QueryCallback {
public:
    explicit AabbCollector(F f) : m_f(std::move(f)) {}
    bool ReportFixture(b2Fixture* fx) override {
        m_f(fx);
        return true;
    }

private:
    F m_f;
};

}  // namespace

// Bit n of the mask stands for layer n: layer 3 passes a mask of 8, as (8 >> 3) & 1 is 1. The mask
// is shifted as unsigned, so a negative one such as -1 accepts all layers.
bool PhysicsWorld2D::Accepts(const b2Fixture* f, int layerMask, bool hitTriggers) const {
    const Collider2D* c = ColliderOf(f);
    if (!c) return false;
    if (f->IsSensor() && !hitTriggers) return false;
    return (uint32_t(layerMask) >> uint32_t(c->m_appliedLayer)) & 1u;
}

// Appends to m_rayScratch, which the callers clear first. The records carry fraction 0 and a zero
// normal.
void PhysicsWorld2D::CollectPoint(b2Vec2 p, int layerMask, bool hitTriggers) {
    // Box2D's ray cast never reports the fixture the ray starts in: test the
    // start point against everything whose box is there.
    b2AABB box;
    // A box 0.002 wide around the point only gathers candidates; TestPoint then decides on the
    // exact shape.
    box.lowerBound = p - b2Vec2(1e-3f, 1e-3f);
    box.upperBound = p + b2Vec2(1e-3f, 1e-3f);
    AabbCollector q([&](b2Fixture* fx) {
        if (!Accepts(fx, layerMask, hitTriggers) || !fx->TestPoint(p)) return;
        m_rayScratch.push_back({ColliderOf(fx), p, b2Vec2_zero, 0.0f});
    });
    m_b2.QueryAABB(&q, box);
}

// Hits at the start point and along the segment go into one scratch list, which is sorted before
// the first `capacity` entries are copied out. Bad input gives 0 and leaves `hits` untouched.
int PhysicsWorld2D::Raycast(Vec2 origin, Vec2 direction, float distance, RaycastHit2D* hits, int capacity,
                            int layerMask, bool hitTriggers) {
    if (!hits || capacity <= 0) return 0;
    float len = direction.Length();
    // Written as !(len > 0) so that a NaN length is turned away along with zero.
    if (!(len > 0) || !std::isfinite(len) || !Finite(origin)) return 0;
    Sync();
    Vec2 d = direction / len;
    if (!(distance > 0)) distance = 0;  // negative or NaN: only the start point
    // Keeps the end point finite when the distance is infinite.
    distance = std::min(distance, kMaxRayDistance);

    m_rayScratch.clear();
    b2Vec2 p1 = ToB2(origin);
    CollectPoint(p1, layerMask, hitTriggers);
    // No surface was crossed at the start, so these hits get a normal pointing back along the ray:
    // a ray along (1, 0) reports (-1, 0).
    for (RayRecord& r : m_rayScratch) r.normal = ToB2(-d);
    size_t inside = m_rayScratch.size();

    b2Vec2 p2 = p1 + distance * ToB2(d);
    // A zero-length segment trips an assertion inside Box2D.
    if ((p2 - p1).LengthSquared() > 0) {
        RayCollector cb([&](b2Fixture* fx, const b2Vec2& point, const b2Vec2& normal, float fraction) {
            if (!Accepts(fx, layerMask, hitTriggers)) return;
            Collider2D* c = ColliderOf(fx);
            // A collider already recorded at the start point must not be listed a second time.
            // Only the first `inside` records need checking.
            for (size_t i = 0; i < inside; ++i)
                if (m_rayScratch[i].collider == c) return;
            m_rayScratch.push_back({c, point, normal, fraction});
        });
        m_b2.RayCast(&cb, p1, p2);
    }

    // Equal fractions, such as several colliders around the start point, fall back to registration
    // order, so the result does not depend on the broad phase.
    std::sort(m_rayScratch.begin(), m_rayScratch.end(), [](const RayRecord& x, const RayRecord& y) {
        if (x.fraction != y.fraction) return x.fraction < y.fraction;
        return x.collider->m_order < y.collider->m_order;
    });
    int n = std::min(int(m_rayScratch.size()), capacity);
    for (int i = 0; i < n; ++i) {
        const RayRecord& r = m_rayScratch[size_t(i)];
        RaycastHit2D& h = hits[i];
        h.collider = r.collider;
        h.rigidbody = r.collider->attachedRigidbody();
        // A collider on a child object reports the transform of the body it moves with, not its
        // own.
        h.transform = h.rigidbody ? h.rigidbody->transform() : r.collider->transform();
        h.point = ToVec(r.point);
        h.normal = ToVec(r.normal);
        h.fraction = r.fraction;
        // The fraction refers to the limited distance: 0.25 of a ray of 10 is 2.5.
        h.distance = r.fraction * distance;
    }
    return n;
}

// With room for one, the sorted list yields the nearest hit; if there is none, `hit` stays as
// constructed.
RaycastHit2D PhysicsWorld2D::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask,
                                     bool hitTriggers) {
    RaycastHit2D hit;
    Raycast(origin, direction, distance, &hit, 1, layerMask, hitTriggers);
    return hit;
}

// Shares the scratch list with Raycast but sorts by depth, and cuts to `capacity` only after
// sorting, so the topmost ones are kept.
int PhysicsWorld2D::OverlapPointAll(Vec2 point, Collider2D** out, int capacity, int layerMask,
                                    bool hitTriggers) {
    if (!out || capacity <= 0 || !Finite(point)) return 0;
    Sync();
    m_rayScratch.clear();
    CollectPoint(ToB2(point), layerMask, hitTriggers);
    // Topmost first: nearest the camera (it looks along +z), then the newest.
    m_pointScratch.clear();
    for (const RayRecord& r : m_rayScratch) m_pointScratch.push_back(r.collider);
    std::sort(m_pointScratch.begin(), m_pointScratch.end(), [](const Collider2D* x, const Collider2D* y) {
        float zx = x->transform()->position().z, zy = y->transform()->position().z;
        // A collider at z = -1 comes before one at z = 0; at equal z the higher m_order,
        // registered later, wins.
        if (zx != zy) return zx < zy;
        return x->m_order > y->m_order;
    });
    int n = std::min(int(m_pointScratch.size()), capacity);
    std::copy_n(m_pointScratch.begin(), n, out);
    return n;
}

Collider2D* PhysicsWorld2D::OverlapPoint(Vec2 point, int layerMask, bool hitTriggers) {
    Collider2D* c = nullptr;
    OverlapPointAll(point, &c, 1, layerMask, hitTriggers);
    return c;
}

// Only the topmost collider's object is pressed, triggers included. It is returned even if none of
// its components reacts, so the caller can tell what was hit; null means nothing was there.
Ref<GameObject> PhysicsWorld2D::PointerPress(Vec2 worldPoint) {
    Collider2D* top = OverlapPoint(worldPoint, kDefaultRaycastLayers, true);
    if (!top) return nullptr;
    Ref<GameObject> go(top->gameObject());
    // OnMouseDown may destroy the object or change its components, hence the fresh lookup in every
    // round.
    for (size_t i = 0;; ++i) {
        GameObject* g = go.Get();
        if (!g || g->IsDestroyed() || !g->activeInHierarchy()) break;
        const auto& comps = g->components();
        if (i >= comps.size()) break;
        Component* c = comps[i].get();
        // Disabled components are passed over, whereas the contact callbacks skip only destroyed
        // ones.
        if (c->isActiveAndEnabled()) c->OnMouseDown();
    }
    return go;
}

}  // namespace loo
