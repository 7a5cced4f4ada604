#include "engine/physics/PhysicsWorld2D.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/physics/Rigidbody2D.h"

namespace loo {

namespace {
// World -> its physics. Weak: the frame hook holds the only strong reference, so
// a dead world's entry reads as expired even if a new world reuses the address.
// Leaked on purpose: a world destroyed during static teardown may still look here.
std::unordered_map<const World*, std::weak_ptr<PhysicsWorld2D>>& Registry() {
    static auto* m = new std::unordered_map<const World*, std::weak_ptr<PhysicsWorld2D>>();
    return *m;
}
}  // namespace

PhysicsWorld2D& PhysicsWorld2D::Of(World& w) {
    if (PhysicsWorld2D* p = Find(w)) return *p;
    auto sp = std::make_shared<PhysicsWorld2D>(w);
    w.AddHook(Phase::Physics, [sp] { sp->Step(); });
    auto& reg = Registry();
    std::erase_if(reg, [](const auto& e) { return e.second.expired(); });
    reg[&w] = sp;
    return *sp;
}

PhysicsWorld2D* PhysicsWorld2D::Find(const World& w) {
    auto& reg = Registry();
    auto it = reg.find(&w);
    if (it == reg.end()) return nullptr;
    return it->second.lock().get();  // the hook keeps it alive
}

PhysicsWorld2D::PhysicsWorld2D(World& w)
    : m_world(w),
      m_b2(b2Vec2(0.0f, -9.81f)),
      m_listener(std::make_unique<Listener>(*this)),
      m_filter(std::make_unique<Filter>(*this)) {
    m_b2.SetContactListener(m_listener.get());
    m_b2.SetContactFilter(m_filter.get());
    std::fill(std::begin(m_layerMatrix), std::end(m_layerMatrix), ~0u);
}

PhysicsWorld2D::~PhysicsWorld2D() {
    // Runs after the world has destroyed every object, so nothing is registered
    // any more; b2World frees what Box2D still holds without calling back.
    m_b2.SetContactListener(nullptr);
    m_b2.SetContactFilter(nullptr);
}

Vec2 PhysicsWorld2D::gravity() const {
    return ToVec(m_b2.GetGravity());
}

void PhysicsWorld2D::SetGravity(Vec2 g) {
    m_b2.SetGravity(ToB2(g));
    // Resting bodies would otherwise sleep through the change.
    for (b2Body* b = m_b2.GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
}

void PhysicsWorld2D::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || b < 0 || a >= kPhysicsLayerCount || b >= kPhysicsLayerCount) {
        Log::Warn("physics: no layer pair {} {}", a, b);
        return;
    }
    auto set = [&](int x, int y) {
        if (collide)
            m_layerMatrix[x] |= 1u << y;
        else
            m_layerMatrix[x] &= ~(1u << y);
    };
    set(a, b);
    set(b, a);
    for (Collider2D* c : m_colliders)
        if (c->m_fixture) c->m_fixture->Refilter();
}

bool PhysicsWorld2D::LayersCollide(int a, int b) const {
    if (a < 0 || b < 0 || a >= kPhysicsLayerCount || b >= kPhysicsLayerCount) return false;
    return (m_layerMatrix[a] >> b) & 1u;
}

// ---- registration ----------------------------------------------------------------

void PhysicsWorld2D::AddBody(Rigidbody2D* rb) {
    rb->m_physics = this;
    m_bodies.push_back(rb);
    m_structureDirty = true;
    // Made at once so that velocity and forces work in the same frame; its
    // colliders join at the next sync.
    if (!m_b2.IsLocked()) CreateBody(rb);
}

void PhysicsWorld2D::RemoveBody(Rigidbody2D* rb) {
    for (Collider2D* c : std::vector<Collider2D*>(rb->m_attached)) {
        Detach(c);
        c->m_needsResolve = true;
    }
    rb->m_attached.clear();
    if (rb->m_body) {
        // Switched back on, it goes on as it was.
        rb->m_pendingVelocity = ToVec(rb->m_body->GetLinearVelocity());
        rb->m_pendingAngular = rb->m_body->GetAngularVelocity();
        DestroyBodySafe(rb->m_body);
        rb->m_body = nullptr;
    }
    std::erase(m_bodies, rb);
    rb->m_physics = nullptr;
    rb->m_moveTarget.reset();
    rb->m_moveAngle.reset();
    m_structureDirty = true;
    FlushExits();
}

void PhysicsWorld2D::ApplyNow(Rigidbody2D* rb) {
    if (!rb->m_body || m_b2.IsLocked()) return;  // the next sync applies it
    ApplySettings(rb);
    if (rb->m_massDirty) ApplyMass(rb);
    FlushExits();
}

void PhysicsWorld2D::TeleportNow(Rigidbody2D* rb) {
    if (!rb->m_body || m_b2.IsLocked()) return;
    PushPose(rb);
}

void PhysicsWorld2D::AddCollider(Collider2D* c) {
    c->m_physics = this;
    if (c->m_order == 0) c->m_order = ++m_nextOrder;
    c->m_needsResolve = true;
    c->m_seenVersion = ~0u;
    m_colliders.push_back(c);
}

void PhysicsWorld2D::RemoveCollider(Collider2D* c) {
    Detach(c);
    std::erase(m_colliders, c);
    c->m_physics = nullptr;
    FlushExits();
}

void PhysicsWorld2D::AddForce(ConstantForce2D* f) {
    f->m_physics = this;
    m_forces.push_back(f);
}

void PhysicsWorld2D::RemoveForce(ConstantForce2D* f) {
    std::erase(m_forces, f);
    f->m_physics = nullptr;
}

// ---- bodies ----------------------------------------------------------------------

namespace {

bool Finite(const Pose2D& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.angle);
}

// Box2D asserts on a non-finite pose or velocity and on negative damping; data and
// scripts can hold such values (a huge position times a huge scale), so they are
// replaced, with a line naming the object.
void MakeValid(b2BodyDef& def, const Rigidbody2D& rb) {
    const std::string& name = rb.gameObject()->name();
    if (!def.position.IsValid() || !std::isfinite(def.angle)) {
        Log::Error("physics: {}: its position or rotation is not finite; its body starts at the origin", name);
        def.position.SetZero();
        def.angle = 0;
    }
    if (!def.linearVelocity.IsValid() || !std::isfinite(def.angularVelocity)) {
        Log::Error("physics: {}: its velocity is not finite; it starts at rest", name);
        def.linearVelocity.SetZero();
        def.angularVelocity = 0;
    }
    for (float* d : {&def.linearDamping, &def.angularDamping})
        if (!std::isfinite(*d) || *d < 0) {
            Log::Error("physics: {}: drag {} is not a number of 0 or more; 0 is used", name, *d);
            *d = 0;
        }
    if (!std::isfinite(def.gravityScale)) def.gravityScale = 1;
}

}  // namespace

void PhysicsWorld2D::CreateBody(Rigidbody2D* rb) {
    const Transform& t = *rb->transform();
    Pose2D p = ReadPose(t);
    b2BodyDef def;
    def.type = ToB2(rb->bodyType);
    def.position.Set(p.x, p.y);
    def.angle = p.angle;
    def.linearVelocity = ToB2(rb->m_pendingVelocity);
    def.angularVelocity = rb->m_pendingAngular;
    def.gravityScale = rb->gravityScale;
    def.linearDamping = rb->linearDrag;
    def.angularDamping = rb->angularDrag;
    def.fixedRotation = HasConstraint(rb->constraints, RigidbodyConstraints2D::FreezeRotation);
    def.enabled = rb->simulated;
    MakeValid(def, *rb);
    rb->m_body = m_b2.CreateBody(&def);
    rb->m_written = p;
    rb->m_seenVersion = t.version();
    rb->m_massDirty = true;
    ApplyMass(rb);
}

void PhysicsWorld2D::ApplySettings(Rigidbody2D* rb) {
    b2Body* b = rb->m_body;
    if (!b) return;
    b2BodyType type = ToB2(rb->bodyType);
    if (b->GetType() != type) {
        b->SetType(type);
        rb->m_massDirty = true;
    }
    if (b->IsEnabled() != rb->simulated) {
        if (!rb->simulated)
            for (Collider2D* c : rb->m_attached) QueueExits(c);
        b->SetEnabled(rb->simulated);
    }
    if (b->GetGravityScale() != rb->gravityScale) b->SetGravityScale(rb->gravityScale);
    if (b->GetLinearDamping() != rb->linearDrag) b->SetLinearDamping(rb->linearDrag);
    if (b->GetAngularDamping() != rb->angularDrag) b->SetAngularDamping(rb->angularDrag);
    bool fixRot = HasConstraint(rb->constraints, RigidbodyConstraints2D::FreezeRotation);
    if (b->IsFixedRotation() != fixRot) {
        b->SetFixedRotation(fixRot);
        rb->m_massDirty = true;
    }
    if (rb->mass != rb->m_appliedMass) rb->m_massDirty = true;
}

void PhysicsWorld2D::ApplyMass(Rigidbody2D* rb) {
    b2Body* b = rb->m_body;
    rb->m_massDirty = false;
    rb->m_appliedMass = rb->mass;
    if (!b || b->GetType() != b2_dynamicBody) return;
    // Box2D derives mass from shape areas; the body's mass is set by hand, so keep
    // the shapes' centre and inertia and scale them to it.
    b->ResetMassData();
    float m = std::max(rb->mass, 1e-4f);
    b2MassData md;
    b->GetMassData(&md);
    if (b->GetFixtureList() && md.mass > 0) {
        md.I *= m / md.mass;
        md.mass = m;
    } else {
        md.mass = m;
        md.center.SetZero();
        md.I = 0;
    }
    b->SetMassData(&md);
}

void PhysicsWorld2D::PushPose(Rigidbody2D* rb) {
    b2Body* b = rb->m_body;
    const Transform& t = *rb->transform();
    unsigned v = t.version();
    if (v == rb->m_seenVersion) return;
    rb->m_seenVersion = v;
    Pose2D p = ReadPose(t);
    if (SamePose(p, rb->m_written)) return;
    rb->m_written = p;
    if (!Finite(p)) return;  // the body stays where it was; Box2D cannot place it there
    b->SetTransform(b2Vec2(p.x, p.y), p.angle);
    if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
    WakeTouching(b);
}

void PhysicsWorld2D::WakeTouching(b2Body* b) {
    for (b2ContactEdge* ce = b->GetContactList(); ce; ce = ce->next) ce->other->SetAwake(true);
}

void PhysicsWorld2D::DestroyFixtureSafe(b2Fixture* f) {
    if (m_b2.IsLocked())
        m_deferred.push_back({f->GetBody(), f, -1});
    else
        f->GetBody()->DestroyFixture(f);
}

void PhysicsWorld2D::DestroyBodySafe(b2Body* b) {
    if (m_b2.IsLocked())
        m_deferred.push_back({b, nullptr, -1});
    else
        m_b2.DestroyBody(b);
}

void PhysicsWorld2D::RunDeferred() {
    for (const Deferred& d : m_deferred) {
        if (d.fixture)
            d.body->DestroyFixture(d.fixture);
        else if (d.body)
            m_b2.DestroyBody(d.body);
        if (d.slot >= 0) m_freeSlots.push_back(d.slot);
    }
    m_deferred.clear();
}

int PhysicsWorld2D::AllocSlot(Collider2D* c) {
    int s;
    if (!m_freeSlots.empty()) {
        s = m_freeSlots.back();
        m_freeSlots.pop_back();
    } else {
        s = int(m_slots.size());
        m_slots.emplace_back();
    }
    m_slots[size_t(s)].collider = c;
    return s;
}

void PhysicsWorld2D::FreeSlot(int s) {
    if (s < 0) return;
    Slot& slot = m_slots[size_t(s)];
    slot.collider = nullptr;
    ++slot.gen;  // queued events that name the old use no longer match
    // A fixture waiting for destruction may still carry the index.
    if (m_b2.IsLocked())
        m_deferred.push_back({nullptr, nullptr, s});
    else
        m_freeSlots.push_back(s);
}

Collider2D* PhysicsWorld2D::ColliderOf(const b2Fixture* f) const {
    uintptr_t s = const_cast<b2Fixture*>(f)->GetUserData().pointer;  // Box2D has no const getter
    return s < m_slots.size() ? m_slots[s].collider : nullptr;
}

Collider2D* PhysicsWorld2D::SlotCollider(int s, uint32_t gen) const {
    if (s < 0 || size_t(s) >= m_slots.size()) return nullptr;
    const Slot& slot = m_slots[size_t(s)];
    return slot.gen == gen ? slot.collider : nullptr;
}

}  // namespace loo
