#pragma once
// Scene helpers for the physics tests: a contact recorder, a walker, and a
// fixture that builds boxes and circles and steps exactly one physics step a frame.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Bind.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace loo::test {

// Records every contact and press callback as "kind:otherName", in order.
class ContactLog : public Behaviour {
    LOO_COMPONENT(ContactLog, Behaviour)
public:
    std::vector<std::string> events;
    Collision2D lastEnter;                         // read only while both objects live
    std::function<void(const std::string&)> then;  // runs after each record

    void OnCollisionEnter2D(const Collision2D& c) override {
        lastEnter = c;
        Rec("collision-enter", c.gameObject->name());
    }
    void OnCollisionExit2D(const Collision2D& c) override { Rec("collision-exit", c.gameObject->name()); }
    void OnTriggerEnter2D(Collider2D* other) override { Rec("trigger-enter", other->gameObject()->name()); }
    void OnTriggerExit2D(Collider2D* other) override { Rec("trigger-exit", other->gameObject()->name()); }
    void OnMouseDown() override { Rec("press", gameObject()->name()); }
    // Only the events that name `other`.
    std::vector<std::string> With(const std::string& other) const;

private:
    void Rec(const char* kind, const std::string& other) {
        std::string e = std::string(kind) + ":" + other;
        events.push_back(e);
        if (then) then(e);
    }
};

// Sets its body's horizontal speed every physics step, keeping the vertical one.
class Walker : public Behaviour {
    LOO_COMPONENT(Walker, Behaviour)
public:
    float speed = 4;
    void FixedUpdate() override {
        auto* rb = GetComponent<Rigidbody2D>();
        rb->SetVelocity({speed, rb->velocity().y});
    }
};

// A world with builders; usable on its own (several in one test) or as a fixture.
struct Scene {
    World world;

    PhysicsWorld2D& physics() { return PhysicsWorld2D::Of(world); }

    // A box collider; with a body type, also a rigid body (rotation frozen for
    // dynamic ones, so that walking tests stay upright).
    GameObject* Box(const std::string& name, Vec2 pos, Vec2 size = {1, 1},
                    std::optional<RigidbodyType2D> body = std::nullopt, bool trigger = false);
    GameObject* Circle(const std::string& name, Vec2 pos, float radius,
                       std::optional<RigidbodyType2D> body = std::nullopt);
    // A wide static floor whose top is at `top`.
    GameObject* Ground(float top = 0, float width = 60) { return Box("Ground", {0, top - 0.5f}, {width, 1}); }
    ContactLog* Log(GameObject* go) { return go->AddComponent<ContactLog>(); }

    // One physics step per frame.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Frame(0.02f);
    }
    // Steps until `done` holds (at most `limit` steps); returns the steps taken.
    int StepUntil(const std::function<bool()>& done, int limit = 500);

    static Vec2 Pos(const GameObject* go) {
        Vec3 p = go->transform()->position();
        return {p.x, p.y};
    }
    static Rigidbody2D* Body(const GameObject* go) { return go->GetComponent<Rigidbody2D>(); }
};

struct PhysicsScene : ::testing::Test, Scene {};

// A resting box's centre sits half its height above what it rests on, plus a gap
// between Box2D's polygon skins of 0.015 (fully pushed out) up to 0.02 (touching).
constexpr float kRestGapMin = 0.015f, kRestGapMax = 0.02f;
inline ::testing::AssertionResult RestsAt(float y, float surfacePlusHalf) {
    float gap = y - surfacePlusHalf;
    if (gap >= kRestGapMin - 1e-4f && gap <= kRestGapMax + 1e-4f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "centre at " << y << ", gap " << gap << " above " << surfacePlusHalf;
}

}  // namespace loo::test
