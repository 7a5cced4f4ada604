#pragma once
// The Box2D world of one game World. Made on first use and run as the world's
// Phase::Physics hook; the hook owns it, so it lives exactly as long as its World.
//
// Each fixed step: apply what changed on the game side (new or switched components,
// edited fields, moved transforms: a moved static or kinematic body teleports, so
// does a dynamic one whose transform was set), constant forces and MovePosition,
// one Box2D step, dynamic and moving kinematic poses back to their transforms,
// then the contact callbacks that the step produced.
//
// Contacts follow Box2D: a pair is only noticed when one body is dynamic. Callbacks
// go to every live component of the collider's object (enabled or not) while the
// object is active. When a collider leaves the simulation (switched off,
// deactivated, destroyed, its body removed) its open contacts end at once: the
// other side gets its exit callback while the leaving collider still exists.
#include <box2d/box2d.h>

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes.h"

namespace loo {

class World;
class Collider2D;
class Rigidbody2D;
class ConstantForce2D;

class PhysicsWorld2D {
public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;
    // Ray casts are clipped to this length (an "endless" ray still needs an end point).
    static constexpr float kMaxRayDistance = 1.0e5f;

    // The physics world of `w`, made and hooked in on first use.
    static PhysicsWorld2D& Of(World& w);
    // Without making one.
    static PhysicsWorld2D* Find(const World& w);

    explicit PhysicsWorld2D(World& w);
    ~PhysicsWorld2D();
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    World& world() const { return m_world; }

    Vec2 gravity() const;
    void SetGravity(Vec2 g);

    // The 32x32 layer matrix; every pair collides by default.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;

    // Casts a ray and fills `hits` nearest first; returns how many were stored.
    // A collider the ray starts inside comes first (distance 0, normal against the
    // ray). Trigger areas count only with `hitTriggers`. A zero direction finds
    // nothing; a zero distance finds only what contains the origin.
    int Raycast(Vec2 origin, Vec2 direction, float distance, RaycastHit2D* hits, int capacity,
                int layerMask = kDefaultRaycastLayers, bool hitTriggers = false);
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = std::numeric_limits<float>::infinity(),
                         int layerMask = kDefaultRaycastLayers, bool hitTriggers = false);
    // The colliders containing a point, topmost first: nearest the camera (lowest
    // world z), then the most recently registered.
    int OverlapPointAll(Vec2 point, Collider2D** out, int capacity, int layerMask = kAllLayers,
                        bool hitTriggers = true);
    Collider2D* OverlapPoint(Vec2 point, int layerMask = kAllLayers, bool hitTriggers = true);
    // A pointer went down at a world point: the topmost collider there (trigger
    // areas too, not the Ignore Raycast layer) gets OnMouseDown on every active and
    // enabled component of its object. Returns that object, or none.
    Ref<GameObject> PointerPress(Vec2 worldPoint);

    // One fixed step (the hook calls this).
    void Step();
    // Applies pending game-side changes now (queries do this by themselves).
    void SyncTransforms();

    int BodyCount() const { return m_b2.GetBodyCount(); }
    // Pairs whose enter callback went out and whose exit has not.
    int TouchingPairs() const { return int(m_pairs.size()); }

    // ---- used by the physics components ----
    void AddBody(Rigidbody2D* rb);
    void RemoveBody(Rigidbody2D* rb);
    void ApplyNow(Rigidbody2D* rb);     // settings changed through a setter
    void TeleportNow(Rigidbody2D* rb);  // its transform was set through the body
    void AddCollider(Collider2D* c);
    void RemoveCollider(Collider2D* c);
    void AddForce(ConstantForce2D* f);
    void RemoveForce(ConstantForce2D* f);
    Collider2D* ColliderOf(const b2Fixture* f) const;

private:
    class Listener;
    class Filter;
    struct ContactEvent {
        bool begin = false;
        bool trigger = false;
        int slotA = -1, slotB = -1;
        uint32_t genA = 0, genB = 0;
        Vec2 relVelBA;  // velocity of B minus A
        int pointCount = 0;
        Vec2 points[2];
        float separations[2] = {0, 0};
        Vec2 normalAB;  // from A to B
    };
    using PairKey = std::pair<uint64_t, uint64_t>;
    struct PairState {
        Ref<Collider2D> a, b;
        bool trigger = false;
        uint64_t seq = 0;
    };
    struct PendingExit {
        Ref<Collider2D> a, b;
        bool trigger = false;
        Vec2 relVelBA;
        uint64_t seq = 0;
    };
    struct Slot {
        Collider2D* collider = nullptr;
        uint32_t gen = 0;
    };
    struct RayRecord {
        Collider2D* collider;
        b2Vec2 point, normal;
        float fraction;
    };
    // Box2D refuses changes during its step; these wait until it ends.
    struct Deferred {
        b2Body* body = nullptr;        // destroy it (with fixture null)
        b2Fixture* fixture = nullptr;  // destroy it
        int slot = -1;                 // release it
    };

    // Sync.
    void Sync();
    void CreateBody(Rigidbody2D* rb);
    void ApplySettings(Rigidbody2D* rb);
    void ApplyMass(Rigidbody2D* rb);
    void PushPose(Rigidbody2D* rb);
    void SyncCollider(Collider2D* c, bool structureChanged);
    Rigidbody2D* ResolveBody(const Collider2D* c) const;
    void Attach(Collider2D* c, Rigidbody2D* rb);
    void Detach(Collider2D* c);
    void UpdateFixture(Collider2D* c);
    void WakeTouching(b2Body* b);
    void DestroyFixtureSafe(b2Fixture* f);
    void DestroyBodySafe(b2Body* b);
    void RunDeferred();
    int AllocSlot(Collider2D* c);
    void FreeSlot(int slot);

    // Step.
    void PrepareStep(float dt);
    void FinishStep();
    bool WriteBack(Rigidbody2D* rb);

    // Contacts.
    void QueueContact(b2Contact* contact, bool begin);
    void Dispatch();
    void QueueExits(const Collider2D* c);
    void FlushExits();
    void DeliverEnter(const ContactEvent& e, Collider2D* a, Collider2D* b, const PairKey& key);
    void DeliverEnterSides(const ContactEvent& e, Collider2D* a, Collider2D* b);
    void DeliverExit(Collider2D* a, Collider2D* b, bool trigger, Vec2 relVelBA);
    template <class Fn>
    void DeliverSide(Collider2D* receiver, Collider2D* other, Fn&& call);
    Collider2D* SlotCollider(int slot, uint32_t gen) const;
    bool PairAllowed(const b2Fixture* a, const b2Fixture* b) const;
    static PairKey KeyOf(const Collider2D* a, const Collider2D* b);

    // Queries.
    bool Accepts(const b2Fixture* f, int layerMask, bool hitTriggers) const;
    void CollectPoint(b2Vec2 p, int layerMask, bool hitTriggers);

    World& m_world;
    b2World m_b2;
    std::unique_ptr<Listener> m_listener;
    std::unique_ptr<Filter> m_filter;
    uint32_t m_layerMatrix[kPhysicsLayerCount];

    std::vector<Rigidbody2D*> m_bodies;      // registration order
    std::vector<Collider2D*> m_colliders;    // registration order
    std::vector<ConstantForce2D*> m_forces;  // registration order
    std::vector<Slot> m_slots;
    std::vector<int> m_freeSlots;
    uint32_t m_nextOrder = 0;
    bool m_structureDirty = false;
    bool m_inSync = false;

    std::vector<ContactEvent> m_events;
    std::vector<ContactEvent> m_batch;
    std::map<PairKey, PairState> m_pairs;
    uint64_t m_pairSeq = 0;
    std::vector<PendingExit> m_exits;
    bool m_flushing = false;
    // The pair whose enter is going out; its own exit waits until every
    // component of both sides has heard the enter.
    const PairKey* m_entering = nullptr;
    std::vector<PendingExit> m_heldExit;
    std::vector<Deferred> m_deferred;

    // Reused query buffers: the per-step path allocates nothing once warmed up.
    std::vector<RayRecord> m_rayScratch;
    std::vector<Collider2D*> m_pointScratch;
};

}  // namespace loo
