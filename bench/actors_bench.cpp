// The movement's cost: one physics step of the characters' own work (velocity
// write, two ground rays), and whole frames of a level with the unit walking
// and jumping, alone and with 20 wandering NPCs.
#include <benchmark/benchmark.h>

#include "actors/NPCMovement.h"
#include "actors/UnitMovement.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/GameCtrl.h"

namespace loo {
namespace {

constexpr float kStep = 0.02f;

GameObject* Character(World& w, const char* name, Vec2 feet) {
    GameObject* go = w.CreateDetached(name);
    go->transform()->SetPosition({feet.x, feet.y, 0});
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->gravityScale = 12;
    rb->constraints = RigidbodyConstraints2D::FreezeRotation;
    auto* box = go->AddComponent<BoxCollider2D>();
    box->size = {0.7f, 0.9f};
    box->offset = {0, 0.45f};
    box->friction = 0;
    return go;
}

// A floor, the unit, and `npcs` NPCs chasing it inside one wide zone.
struct Level {
    World world;
    UnitMovement* unit = nullptr;
    std::vector<NPCMovement*> npcs;

    explicit Level(int npcCount) {
        GameObject* holder = world.CreateObject("GameCtrl");
        holder->SetActive(false);
        auto* ctrl = holder->AddComponent<GameCtrl>();
        GameCtrl::SetInstance(ctrl);
        ctrl->gameState = EGameState::Game;
        Physics2D::SetGravity({0, -9.81f});
        GameObject* floor = world.CreateObject("Floor");
        floor->transform()->SetPosition({0, -3.5f, 0});
        floor->AddComponent<BoxCollider2D>()->size = {60, 1};
        GameObject* zone = world.CreateObject("Zone");
        zone->transform()->SetPosition({0, 0, 0});
        auto* zbox = zone->AddComponent<BoxCollider2D>();
        zbox->size = {18, 8};
        zbox->isTrigger = true;

        GameObject* u = Character(world, "Unit", {-6.5f, -3});
        unit = u->AddComponent<UnitMovement>();
        unit->isNpc = true;  // driven below, not by the keys
        world.Adopt(u);
        for (int i = 0; i < npcCount; ++i) {
            GameObject* n = Character(world, "Npc", {-8 + float(i) * 0.8f, -3});
            auto* m = n->AddComponent<NPCMovement>();
            m->m_MovementZone = zbox;
            m->m_Target = u->transform();
            m->m_JumpTimeGap = {0.5f, 2};
            m->m_TurnTimeGap = {0.5f, 2};
            npcs.push_back(m);
            world.Adopt(n);
        }
        for (int i = 0; i < 50; ++i) world.Frame(kStep);  // settle
    }
    ~Level() { GameCtrl::SetInstance(nullptr); }

    // The unit runs to and fro and jumps now and then.
    void Drive(int frame) {
        unit->Move((frame / 120) % 2 ? -1.0f : 1.0f);
        if (frame % 45 == 0) unit->Jump();
    }
};

void BM_MovementStep(benchmark::State& state) {
    Level level(int(state.range(0)));
    level.unit->Move(1);
    for (auto _ : state) {
        level.unit->FixedUpdate();
        for (NPCMovement* n : level.npcs) n->FixedUpdate();
        benchmark::DoNotOptimize(level.unit->m_IsGrounded);
    }
    state.counters["characters"] = double(1 + level.npcs.size());
}
BENCHMARK(BM_MovementStep)->Arg(0)->Arg(20);

void BM_LevelFrame(benchmark::State& state) {
    Level level(int(state.range(0)));
    int frame = 0;
    for (auto _ : state) {
        level.Drive(frame++);
        level.world.Frame(kStep);  // one physics step a frame
    }
    state.counters["characters"] = double(1 + level.npcs.size());
}
BENCHMARK(BM_LevelFrame)->Arg(0)->Arg(20);

}  // namespace
}  // namespace loo
