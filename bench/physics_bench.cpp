// The physics adapter's cost: 200 bodies stepped through the engine (components,
// sync, write-back, contact dispatch) against the same bodies in a bare b2World.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <memory>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace loo {
namespace {

constexpr int kBodies = 200;
constexpr float kDt = 0.02f;

// Two scenes. Gas: balls bouncing for ever in a closed box without gravity, so
// every body stays awake and touches others. Pile: boxes dropped in columns onto
// the ground; they settle and fall asleep, which leaves the adapter's fixed cost.
enum class Scene { Gas, Pile };

struct BodyStart {
    b2Vec2 pos, vel;
};

BodyStart StartOf(Scene s, int i) {
    if (s == Scene::Gas) {
        float x = -9 + float(i % 20) * 0.9f, y = -9 + float(i / 20) * 1.8f;
        float vx = float((i * 7) % 11) - 5, vy = float((i * 13) % 9) - 4;
        return {{x, y}, {vx, vy}};
    }
    return {{-9 + float(i % 10) * 2.0f, 1 + float(i / 10) * 0.6f}, {0, 0}};
}

struct Wall {
    b2Vec2 pos, half;
};
const Wall kWalls[] = {
    {{0, -10.5f}, {11, 0.5f}}, {{0, 10.5f}, {11, 0.5f}}, {{-10.5f, 0}, {0.5f, 11}}, {{10.5f, 0}, {0.5f, 11}}};

std::unique_ptr<World> BuildEngine(Scene s) {
    auto w = std::make_unique<World>();
    PhysicsWorld2D& p = PhysicsWorld2D::Of(*w);
    if (s == Scene::Gas) p.SetGravity({0, 0});
    for (const Wall& wall : kWalls) {
        if (s == Scene::Pile && wall.pos.y > 0) continue;
        GameObject* go = w->CreateObject("Wall");
        go->transform()->SetPosition({wall.pos.x, wall.pos.y, 0});
        go->AddComponent<BoxCollider2D>()->size = {wall.half.x * 2, wall.half.y * 2};
    }
    for (int i = 0; i < kBodies; ++i) {
        BodyStart b = StartOf(s, i);
        GameObject* go = w->CreateObject("Body");
        go->transform()->SetPosition({b.pos.x, b.pos.y, 0});
        if (s == Scene::Gas) {
            auto* circle = go->AddComponent<CircleCollider2D>();
            circle->radius = 0.25f;
            circle->friction = 0;
            circle->bounciness = 1;
        } else {
            go->AddComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
        }
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->SetVelocity({b.vel.x, b.vel.y});
    }
    return w;
}

std::unique_ptr<b2World> BuildRaw(Scene s) {
    auto w = std::make_unique<b2World>(s == Scene::Gas ? b2Vec2(0, 0) : b2Vec2(0, -9.81f));
    for (const Wall& wall : kWalls) {
        if (s == Scene::Pile && wall.pos.y > 0) continue;
        b2BodyDef def;
        def.position = wall.pos;
        b2PolygonShape shape;
        shape.SetAsBox(wall.half.x, wall.half.y);
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.friction = 0.4f;
        w->CreateBody(&def)->CreateFixture(&fd);
    }
    for (int i = 0; i < kBodies; ++i) {
        BodyStart b = StartOf(s, i);
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = b.pos;
        def.linearVelocity = b.vel;
        def.angularDamping = 0.05f;
        b2Body* body = w->CreateBody(&def);
        b2PolygonShape box;
        b2CircleShape circle;
        b2FixtureDef fd;
        fd.density = 1;
        if (s == Scene::Gas) {
            circle.m_radius = 0.25f;
            fd.shape = &circle;
            fd.friction = 0;
            fd.restitution = 1;
        } else {
            box.SetAsBox(0.25f, 0.25f);
            fd.shape = &box;
            fd.friction = 0.4f;
        }
        body->CreateFixture(&fd);
    }
    return w;
}

void WarmUp(World& w, Scene s) {
    // The pile needs a few seconds to come to rest.
    int steps = s == Scene::Gas ? 50 : 600;
    for (int i = 0; i < steps; ++i) w.Frame(kDt);
}

void WarmUp(b2World& w, Scene s) {
    int steps = s == Scene::Gas ? 50 : 600;
    for (int i = 0; i < steps; ++i) w.Step(kDt, 8, 3);
}

// A whole engine frame of one fixed step: lifecycle loops, sync, step, write-back, contacts.
void BM_Physics200_EngineFrame(benchmark::State& st) {
    Scene s = Scene(st.range(0));
    auto w = BuildEngine(s);
    WarmUp(*w, s);
    for (auto _ : st) w->Frame(kDt);
    st.SetLabel(s == Scene::Gas ? "gas" : "pile");
}
BENCHMARK(BM_Physics200_EngineFrame)->Arg(int(Scene::Gas))->Arg(int(Scene::Pile));

// The physics hook alone.
void BM_Physics200_EngineStep(benchmark::State& st) {
    Scene s = Scene(st.range(0));
    auto w = BuildEngine(s);
    WarmUp(*w, s);
    PhysicsWorld2D& p = PhysicsWorld2D::Of(*w);
    for (auto _ : st) p.Step();
    st.SetLabel(s == Scene::Gas ? "gas" : "pile");
}
BENCHMARK(BM_Physics200_EngineStep)->Arg(int(Scene::Gas))->Arg(int(Scene::Pile));

void BM_Physics200_RawBox2D(benchmark::State& st) {
    Scene s = Scene(st.range(0));
    auto w = BuildRaw(s);
    WarmUp(*w, s);
    for (auto _ : st) w->Step(kDt, 8, 3);
    st.SetLabel(s == Scene::Gas ? "gas" : "pile");
}
BENCHMARK(BM_Physics200_RawBox2D)->Arg(int(Scene::Gas))->Arg(int(Scene::Pile));

// Both sides in one loop, step for step, so a noisy machine slows them alike: the
// counters give each side's mean step and the ratio engine / raw.
void BM_Physics200_Ratio(benchmark::State& st) {
    using Clock = std::chrono::steady_clock;
    Scene s = Scene(st.range(0));
    auto w = BuildEngine(s);
    auto raw = BuildRaw(s);
    WarmUp(*w, s);
    WarmUp(*raw, s);
    PhysicsWorld2D& p = PhysicsWorld2D::Of(*w);
    double engine = 0, bare = 0;
    for (auto _ : st) {
        auto t0 = Clock::now();
        p.Step();
        auto t1 = Clock::now();
        raw->Step(kDt, 8, 3);
        auto t2 = Clock::now();
        engine += std::chrono::duration<double, std::micro>(t1 - t0).count();
        bare += std::chrono::duration<double, std::micro>(t2 - t1).count();
    }
    double n = double(st.iterations());
    st.counters["engine_us"] = engine / n;
    st.counters["raw_us"] = bare / n;
    st.counters["ratio"] = bare > 0 ? engine / bare : 0;
    st.SetLabel(s == Scene::Gas ? "gas" : "pile");
}
BENCHMARK(BM_Physics200_Ratio)->Arg(int(Scene::Gas))->Arg(int(Scene::Pile));

}  // namespace
}  // namespace loo
