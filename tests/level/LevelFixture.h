#pragma once
// A fresh world per test with a save store, the level fixtures on the asset path,
// a recorder component for wired events, and (on demand) a game controller with a
// unit, as the game scene has them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Bind.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/save/SaveStore.h"
#include "level/BaseCondition.h"
#include "tests/support/TestWorld.h"

namespace loo {
class GameCtrl;
class UnitMovement;
class UnitAnimation;
class GameLevel;
}  // namespace loo

namespace loo::test {

// Records what reaches it: "void", "bool:true", "tf:<name or empty>".
class Recorder : public Behaviour {
    LOO_COMPONENT(Recorder, Behaviour)
public:
    static void Bind(TypeBuilder<Recorder>& b);
    std::vector<std::string> calls;
    void Note() { calls.push_back("void"); }
    void NoteBool(bool v) { calls.push_back(v ? "bool:true" : "bool:false"); }
    void NoteTransform(Transform* t);
};

// A condition whose answer the test sets; counts how often it is read.
class FixedCondition : public BaseCondition {
    LOO_COMPONENT(FixedCondition, BaseCondition)
public:
    static void Bind(TypeBuilder<FixedCondition>& b);
    bool answer = true;
    int reads = 0;
    bool VerifyCondition() override {
        ++reads;
        return answer;
    }
};

class LevelTest : public ::testing::Test {
protected:
    LevelTest();
    ~LevelTest() override;

    World& world() { return *m_world; }
    // A template of tests/level/fixtures ("LevelTest/Name"); fails the test on a fault.
    GameObject* Load(const std::string& path);
    // Frames of 1/30 s.
    void Frames(int n) { RunFrames(world(), n); }
    // Runs frames until `seconds` of game time have passed.
    void Seconds(float seconds);
    template <class T>
    T* Find(const std::string& path) {
        GameObject* go = world().FindByPath(path);
        EXPECT_NE(go, nullptr) << path;
        return go ? go->GetComponent<T>() : nullptr;
    }
    GameObject* Obj(const std::string& path) {
        GameObject* go = world().FindByPath(path);
        EXPECT_NE(go, nullptr) << path;
        return go;
    }

    // The game scene's pieces: a controller in the Game state, the unit "Unit" with
    // its movement (dynamic body, box collider) and its picture child "Anim", and a
    // level root with its target point at `target`.
    void MakeGame(Vec3 target = {6.5f, -2.4f, 0});
    GameCtrl* ctrl = nullptr;
    UnitMovement* unit = nullptr;
    UnitAnimation* unitAnim = nullptr;
    GameLevel* level = nullptr;
    int wins = 0, losses = 0;  // GameOver(true / false) reaching the unit

    // Effect channels now playing the clip "Sound/<name>".
    int Playing(const std::string& name) const;

    LogCapture log;
    int CountLog(const std::string& line) const;

private:
    TempDir m_dir;
    std::unique_ptr<SaveStore> m_store;
    std::unique_ptr<World> m_world;
};

}  // namespace loo::test
