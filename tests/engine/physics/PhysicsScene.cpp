/*
 * Implements the longer scene builders and the log filter. Each builder sets up the whole object
 * and returns it, still owned by the world, so that a test can go on to change layers, offsets or
 * velocities before stepping.
 */
#include "tests/engine/physics/PhysicsScene.h"

namespace loo::test {

std::vector<std::string> ContactLog::With(const std::string& other) const {
    std::vector<std::string> out;
    // The colon is part of the match, so asking for "Area" does not also return events of an
    // object named "SubArea".
    for (auto& e : events)
        if (e.ends_with(":" + other)) out.push_back(e);
    return out;
}

GameObject* Scene::Box(const std::string& name, Vec2 pos, Vec2 size, std::optional<RigidbodyType2D> body,
                       bool trigger) {
    GameObject* go = world.CreateObject(name);
    go->transform()->SetPosition({pos.x, pos.y, 0});
    auto* box = go->AddComponent<BoxCollider2D>();
    box->size = size;
    box->isTrigger = trigger;
    if (body) {
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->bodyType = *body;
        rb->constraints = RigidbodyConstraints2D::FreezeRotation;
    }
    return go;
}

GameObject* Scene::Circle(const std::string& name, Vec2 pos, float radius,
                          std::optional<RigidbodyType2D> body) {
    GameObject* go = world.CreateObject(name);
    go->transform()->SetPosition({pos.x, pos.y, 0});
    go->AddComponent<CircleCollider2D>()->radius = radius;
    if (body) go->AddComponent<Rigidbody2D>()->bodyType = *body;
    return go;
}

int Scene::StepUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        // Asked before each step, so a condition that already holds returns 0 without moving the
        // world.
        if (done()) return i;
        Steps(1);
    }
    // Marks the test as failed but does not stop it; the caller goes on with `limit`.
    ADD_FAILURE() << "condition not reached in " << limit << " steps";
    return limit;
}

LOO_REGISTER(ContactLog)
LOO_REGISTER(Walker)

}  // namespace loo::test
