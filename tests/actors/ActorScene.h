#pragma once
// A small level for the actor tests: a game controller in the Game state, a
// standard floor (top at y = -3), and the unit built as the game scene builds it
// (pivot at the feet, a frictionless 0.7 x 0.9 box 0.45 above it, body
// gravity scale 12).
// One frame is one physics step unless a test says otherwise.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "actors/UnitMovement.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/GameCtrl.h"

namespace loo::test {

constexpr float kFloorTop = -3;
constexpr float kStep = 0.02f;

struct ActorScene {
    World world;
    GameCtrl* ctrl = nullptr;
    GameObject* floor = nullptr;

    ActorScene();
    ~ActorScene();

    // A static box with its top edge at `top`, spanning [left, right].
    GameObject* Platform(const std::string& name, float left, float right, float top);
    // A character body at `feet` carrying movement M (not started until a frame runs).
    template <class M>
    M* Character(const std::string& name, Vec2 feet) {
        GameObject* go = Body(name, feet);
        return go->AddComponent<M>();
    }
    UnitMovement* Unit(Vec2 feet = {-6.5f, kFloorTop}) { return Character<UnitMovement>("Unit", feet); }
    // A level root carrying GameLevel, made the current level.
    GameLevel* Level(bool contrary);

    void Frames(int n, float dt = kStep) {
        for (int i = 0; i < n; ++i) world.Frame(dt);
    }
    // Frames until `done` holds, at most `limit`; the frames run.
    int FramesUntil(const std::function<bool()>& done, int limit = 500, float dt = kStep);
    InputState& input() { return InputState::For(world); }
    void SetState(EGameState s) { ctrl->gameState = s; }

    static Rigidbody2D* Rig(const Component* c) { return c->gameObject()->GetComponent<Rigidbody2D>(); }
    static Vec2 Feet(const Component* c) { return c->transform()->position().xy(); }

private:
    GameObject* Body(const std::string& name, Vec2 feet);
    GameCtrl* m_prevCtrl = nullptr;
};

struct ActorTest : ::testing::Test, ActorScene {};

}  // namespace loo::test
