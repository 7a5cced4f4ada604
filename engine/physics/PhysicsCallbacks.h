#pragma once
// Box2D's callback interfaces, bound to one PhysicsWorld2D (inside the physics module only).
#include <box2d/box2d.h>

#include "engine/physics/PhysicsWorld2D.h"

namespace loo {

// Contacts are only queued during the step; they are delivered after it, when
// the world is unlocked and game code may change anything.
class PhysicsWorld2D::Listener : public b2ContactListener {
public:
    explicit Listener(PhysicsWorld2D& w) : m_w(w) {}
    void BeginContact(b2Contact* c) override { m_w.QueueContact(c, true); }
    void EndContact(b2Contact* c) override { m_w.QueueContact(c, false); }

private:
    PhysicsWorld2D& m_w;
};

// The layer matrix decides which pairs may touch.
class PhysicsWorld2D::Filter : public b2ContactFilter {
public:
    explicit Filter(PhysicsWorld2D& w) : m_w(w) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

private:
    PhysicsWorld2D& m_w;
};

}  // namespace loo
