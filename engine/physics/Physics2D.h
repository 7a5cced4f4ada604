/*
 * Static shorthand that fetches the current world's physics on every call and hands the arguments
 * straight on. Nothing is cached, so a change of current world takes effect at the next call.
 */
#pragma once
// The physics of the current world, for game code: settings and queries.
// Each World has its own PhysicsWorld2D; these act on World::Current()'s.
#include <limits>

#include "engine/physics/PhysicsWorld2D.h"

namespace loo {

class Physics2D {
public:
    static PhysicsWorld2D& Current();

    static Vec2 gravity() { return Current().gravity(); }
    static void SetGravity(Vec2 g) { Current().SetGravity(g); }
    // The world stores which pairs do collide, so the flag is turned round: ignore = true passes
    // false.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true) {
        Current().SetLayerCollision(a, b, !ignore);
    }
    static bool GetIgnoreLayerCollision(int a, int b) { return !Current().LayersCollide(a, b); }

    // Writes at most `capacity` hits, nearest first, into the caller's array and returns how many
    // were written.
    static int Raycast(Vec2 origin, Vec2 direction, float distance, RaycastHit2D* hits, int capacity,
                       int layerMask = kDefaultRaycastLayers, bool hitTriggers = false) {
        return Current().Raycast(origin, direction, distance, hits, capacity, layerMask, hitTriggers);
    }
    // Nearest hit only; without one the result keeps its default values. The infinite default is
    // cut to kMaxRayDistance.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction,
                                float distance = std::numeric_limits<float>::infinity(),
                                int layerMask = kDefaultRaycastLayers, bool hitTriggers = false) {
        return Current().Raycast(origin, direction, distance, layerMask, hitTriggers);
    }
    // Triggers count here by default, unlike in the ray casts.
    static Collider2D* OverlapPoint(Vec2 p, int layerMask = kAllLayers, bool hitTriggers = true) {
        return Current().OverlapPoint(p, layerMask, hitTriggers);
    }
    static int OverlapPointAll(Vec2 p, Collider2D** out, int capacity, int layerMask = kAllLayers,
                               bool hitTriggers = true) {
        return Current().OverlapPointAll(p, out, capacity, layerMask, hitTriggers);
    }
    static Ref<GameObject> PointerPress(Vec2 worldPoint) { return Current().PointerPress(worldPoint); }
    static void SyncTransforms() { Current().SyncTransforms(); }
};

}  // namespace loo
