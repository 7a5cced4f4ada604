#pragma once
// Plain records the physics module hands to game code: contacts, ray hits, bounds.
#include <algorithm>

#include "engine/math/Vec.h"

namespace loo {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

constexpr int kPhysicsLayerCount = 32;
// Objects on this layer are skipped by ray casts and pointer presses unless a mask asks for them.
constexpr int kIgnoreRaycastLayer = 2;
constexpr int kAllLayers = ~0;
constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

struct ContactPoint2D {
    Vec2 point;
    Vec2 normal;           // points from the other collider towards the receiver
    float separation = 0;  // negative when overlapping
};

// What OnCollisionEnter2D/Exit2D receive, seen from the receiving object:
// `collider`, `rigidbody`, `gameObject` and `transform` are the OTHER party (the one
// that touched the receiver); `otherCollider` and `otherRigidbody` are the
// receiver's own. The pointers are valid during the callback only.
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;       // null when the other party has no rigid body
    Rigidbody2D* otherRigidbody = nullptr;  // null for a receiver without one
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    // The other party's velocity minus the receiver's, when the contact began or ended.
    Vec2 relativeVelocity;
    // The contact manifold when the contact began; none on exit.
    int contactCount = 0;
    ContactPoint2D contacts[2];
    Vec2 normal() const { return contactCount > 0 ? contacts[0].normal : Vec2{}; }
};

// One ray cast result. `transform` is the rigid body's transform when the collider
// belongs to one, else the collider's own. Read it at once: the pointers are not
// meant to be kept across frames.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Transform* transform = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    float fraction = 0;
    explicit operator bool() const { return collider != nullptr; }
};

// An axis-aligned box in world units.
struct Bounds2D {
    Vec2 min, max;
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    Vec2 extents() const { return size() * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    void Encapsulate(Vec2 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
};

}  // namespace loo
