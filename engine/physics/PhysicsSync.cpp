// Bringing the Box2D side up to date with the game side: bodies for new rigid
// bodies, fixtures for new colliders, edited fields and moved transforms.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace loo {

namespace {

bool Finite(const Pose2D& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.angle);
}

bool Finite(const ShapeDesc& s) {
    return std::isfinite(s.center.x) && std::isfinite(s.center.y) && std::isfinite(s.halfX) &&
           std::isfinite(s.halfY) && std::isfinite(s.angle) && std::isfinite(s.radius);
}

// Writes the shape into a fixture's own Box2D shape (same kind). Box2D asserts on a
// shape without a finite area (a huge size under a huge scale): that one becomes the
// smallest shape, with a line naming the object.
void WriteShape(const ShapeDesc& in, b2Shape* shape, const Collider2D& owner) {
    ShapeDesc s = in;
    if (!Finite(s)) {
        Log::Error("physics: {}: its collider's size is not finite; the smallest shape is used",
                   owner.gameObject()->name());
        // The kind must stay as it was: the casts below rely on it matching the Box2D shape passed
        // in.
        s = ShapeDesc{};
        s.kind = in.kind;
        s.halfX = s.halfY = s.radius = kMinShapeExtent;
    }
    if (s.kind == ShapeDesc::Kind::Circle) {
        auto* c = static_cast<b2CircleShape*>(shape);
        c->m_p = ToB2(s.center);
        c->m_radius = s.radius;
    } else {
        static_cast<b2PolygonShape*>(shape)->SetAsBox(s.halfX, s.halfY, ToB2(s.center), s.angle);
    }
}

// An out-of-range layer goes to the nearest valid one, -3 to 0 for instance, which keeps the shift
// in Accepts within range.
int ClampLayer(int layer) {
    return std::clamp(layer, 0, kPhysicsLayerCount - 1);
}

}  // namespace

void PhysicsWorld2D::SyncTransforms() {
    Sync();
}

// The order matters: bodies must exist before colliders can attach to them, and masses are settled
// last because attaching, detaching or reshaping a collider marks its body's mass as stale. Does
// nothing when called from within itself or while Box2D is stepping.
void PhysicsWorld2D::Sync() {
    if (m_inSync || m_b2.IsLocked()) return;
    m_inSync = true;
    for (Rigidbody2D* rb : m_bodies) {
        if (!rb->m_body) CreateBody(rb);
        ApplySettings(rb);
    }
    // Taken and cleared before the pass, so a change flagged during it is kept for the next sync.
    bool structure = m_structureDirty;
    m_structureDirty = false;
    for (size_t i = 0; i < m_colliders.size(); ++i) SyncCollider(m_colliders[i], structure);
    for (Rigidbody2D* rb : m_bodies) {
        PushPose(rb);
        if (rb->m_massDirty) ApplyMass(rb);
    }
    m_inSync = false;
    // Must follow the reset of m_inSync, since FlushExits refuses to run during a sync. Callbacks
    // thus see a world that is fully up to date.
    FlushExits();
}

// Starts at the collider's own object and climbs, so the nearest body wins. Bodies not registered
// with this world are passed over and the search goes on above them.
Rigidbody2D* PhysicsWorld2D::ResolveBody(const Collider2D* c) const {
    for (const Transform* t = c->transform(); t; t = t->parent())
        for (const auto& comp : t->gameObject()->components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()))
                if (rb->m_physics == this) return rb;
    return nullptr;
}

// For a collider that has not moved and whose surroundings are unchanged this comes down to a
// version check and the field comparisons in UpdateFixture.
void PhysicsWorld2D::SyncCollider(Collider2D* c, bool structureChanged) {
    const Transform& t = *c->transform();
    unsigned v = t.version();
    bool moved = v != c->m_seenVersion;
    if (structureChanged || moved || c->m_needsResolve || !c->m_fixture) {
        Rigidbody2D* want = ResolveBody(c);
        if (want && !want->m_body) return;  // its body comes with the next sync
        // A fixture cannot change bodies in Box2D, so a new owner means a new fixture. Detach ends
        // the old contacts with exits.
        if (!c->m_fixture || want != c->m_rb) {
            if (c->m_fixture) Detach(c);
            Attach(c, want);
            return;
        }
        c->m_needsResolve = false;
    }
    if (moved) {
        Affine2 m = Affine2::ToBodyFrame(t, c->m_rb ? *c->m_rb->transform() : t);
        // A child carried along by its body gets a new version but keeps its relative pose; its
        // shape then needs no new description.
        if (m != c->m_toBody) {
            c->m_toBody = m;
            c->m_toBodyChanged = true;
        }
        if (c->m_ownBody) {
            Pose2D p = ReadPose(t);
            b2Body* b = c->m_ownBody;
            // A pose that is not finite is ignored and the static body stays where it last was.
            if (Finite(p) && !SamePose(p, {b->GetPosition().x, b->GetPosition().y, b->GetAngle()})) {
                b->SetTransform(b2Vec2(p.x, p.y), p.angle);
                // Moving a static body does not wake the bodies resting on it; asleep, they would
                // hang in the air after their floor had gone.
                WakeTouching(b);
            }
        }
        c->m_seenVersion = v;
    }
    UpdateFixture(c);
}

// Expects a collider without fixture or slot, and a body already created if `rb` is given. Records
// everything it applies, so that the next UpdateFixture finds no difference.
void PhysicsWorld2D::Attach(Collider2D* c, Rigidbody2D* rb) {
    const Transform& t = *c->transform();
    // Without a rigid body the frame is that of the collider's own transform, which its static
    // body follows.
    c->m_toBody = Affine2::ToBodyFrame(t, rb ? *rb->transform() : t);
    b2Body* body;
    if (rb) {
        body = rb->m_body;
    } else {
        Pose2D p = ReadPose(t);
        if (!Finite(p)) {
            Log::Error("physics: {}: its position or rotation is not finite; its collider sits at the origin",
                       t.gameObject()->name());
            p = {};
        }
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(p.x, p.y);
        def.angle = p.angle;
        body = c->m_ownBody = m_b2.CreateBody(&def);
    }
    ShapeDesc s = c->Describe(c->m_toBody);
    c->m_toBodyChanged = false;
    c->m_describedOffset = c->offset;
    c->m_describedSize = c->ShapeSize();
    b2PolygonShape poly;
    b2CircleShape circle;
    b2Shape* shape = s.kind == ShapeDesc::Kind::Circle ? static_cast<b2Shape*>(&circle) : &poly;
    WriteShape(s, shape, *c);

    // Needed before the fixture is made: the slot number is the only link from a fixture back to
    // its collider.
    c->m_slot = AllocSlot(c);
    b2FixtureDef fd;
    fd.shape = shape;
    fd.density = 1;
    fd.friction = c->friction;
    fd.restitution = c->bounciness;
    fd.isSensor = c->isTrigger;
    fd.userData.pointer = uintptr_t(c->m_slot);
    c->m_appliedLayer = ClampLayer(c->layer);  // the filter reads it while the fixture is made
    c->m_fixture = body->CreateFixture(&fd);
    c->m_applied = s;
    c->m_appliedTrigger = c->isTrigger;
    c->m_appliedFriction = c->friction;
    c->m_appliedBounciness = c->bounciness;
    c->m_rb = rb;
    if (rb) {
        rb->m_attached.push_back(c);
        // The new fixture changes what the body weighs; Sync recomputes it once, after all
        // colliders are done.
        rb->m_massDirty = true;
    }
    c->m_seenVersion = t.version();
    c->m_needsResolve = false;
}

// Exits are queued first, because they read velocities through m_rb, which is cleared further
// down.
void PhysicsWorld2D::Detach(Collider2D* c) {
    QueueExits(c);
    if (c->m_fixture) {
        DestroyFixtureSafe(c->m_fixture);
        c->m_fixture = nullptr;
    }
    if (c->m_ownBody) {
        DestroyBodySafe(c->m_ownBody);
        c->m_ownBody = nullptr;
    }
    if (c->m_rb) {
        std::erase(c->m_rb->m_attached, c);
        c->m_rb->m_massDirty = true;
        c->m_rb = nullptr;
    }
    // Freed after the fixture: destroying one makes Box2D report ended contacts, and QueueContact
    // looks those up by slot.
    FreeSlot(c->m_slot);
    c->m_slot = -1;
}

// Needs an existing fixture. Compares the editable fields with the applied copies and touches
// Box2D only where they differ.
void PhysicsWorld2D::UpdateFixture(Collider2D* c) {
    b2Fixture* f = c->m_fixture;
    b2Body* body = f->GetBody();
    Vec2 size = c->ShapeSize();
    if (c->m_toBodyChanged || c->offset != c->m_describedOffset || size != c->m_describedSize) {
        ShapeDesc s = c->Describe(c->m_toBody);
        c->m_toBodyChanged = false;
        c->m_describedOffset = c->offset;
        c->m_describedSize = size;
        // A different offset or pose can still describe the same shape; then nothing is written
        // and the body is not woken.
        if (s != c->m_applied) {
            // Changed in place, so that open contacts carry on (a unit turning round
            // flips its scale every time; that must not end and restart its contacts).
            WriteShape(s, f->GetShape(), *c);
            c->m_applied = s;
            body->SetTransform(body->GetPosition(), body->GetAngle());  // refreshes the broad-phase box
            body->SetAwake(true);
            if (c->m_rb) c->m_rb->m_massDirty = true;
        }
    }
    if (c->isTrigger != c->m_appliedTrigger) {
        f->SetSensor(c->isTrigger);
        c->m_appliedTrigger = c->isTrigger;
    }
    if (c->friction != c->m_appliedFriction || c->bounciness != c->m_appliedBounciness) {
        f->SetFriction(c->friction);
        f->SetRestitution(c->bounciness);
        c->m_appliedFriction = c->friction;
        c->m_appliedBounciness = c->bounciness;
        // Box2D mixes friction and restitution once, when a contact is created, and keeps the
        // result. Open contacts of this fixture have to be reset or they would go on with the old
        // values.
        for (b2ContactEdge* ce = body->GetContactList(); ce; ce = ce->next) {
            b2Contact* k = ce->contact;
            if (k->GetFixtureA() == f || k->GetFixtureB() == f) {
                k->ResetFriction();
                k->ResetRestitution();
            }
        }
    }
    int layer = ClampLayer(c->layer);
    if (layer != c->m_appliedLayer) {
        // Stored before Refilter, because the filter that judges the pairs again reads
        // m_appliedLayer.
        c->m_appliedLayer = layer;
        f->Refilter();
    }
}

}  // namespace loo
