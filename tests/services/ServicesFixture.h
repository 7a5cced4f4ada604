#pragma once
// A fresh world per test with its own save store (handed over through SetPrefs),
// its own asset folder for language files and clips, and the device language reset.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/save/SaveStore.h"
#include "tests/support/TestWorld.h"

namespace loo::test {

class ServicesTest : public ::testing::Test {
protected:
    ServicesTest();
    ~ServicesTest() override;

    // assets/<path> of this test (searched after the shipped assets).
    void WriteAsset(const std::string& path, const std::string& content);
    // Sound/<name>.wav of this test: a quiet tone `seconds` long.
    void WriteClip(const std::string& name, float seconds);

    // The object is made detached so fields are set before Awake runs, as a template does.
    template <class T>
    T* Make(const std::string& name, const std::function<void(T&)>& setup = {}) {
        GameObject* go = world().CreateDetached(name);
        T* c = go->AddComponent<T>();
        if (setup) setup(*c);
        world().Adopt(go);
        return c;
    }

    // The next run: the store is saved and opened again, and a new world begins.
    void Restart();

    World& world() { return *m_world; }
    SaveStore& store() { return *m_store; }

    TempDir dir;
    std::string assets;  // this test's asset root

private:
    std::unique_ptr<SaveStore> m_store;
    std::unique_ptr<World> m_world;
};

}  // namespace loo::test
