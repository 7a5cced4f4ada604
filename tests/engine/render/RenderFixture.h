/*
 * Gives render tests a world, a headless window, a renderer that joins the two, and a camera. A
 * test adds drawables with Add, runs frames on the world and reads the result back through ctx().
 */
#pragma once
// A headless window (software renderer, no video device) and a world drawn into it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"

namespace loo::test {

inline std::string RenderFixtureAssets() {
    return std::string(LOO_SOURCE_DIR) + "/tests/engine/render/fixtures";
}
inline std::string GameAssets() {
    return std::string(LOO_SOURCE_DIR) + "/assets";
}

struct HeadlessScene {
    // Members are destroyed in reverse order, so the renderer goes before the window and the world
    // it was built on.
    World world;
    Window window;
    std::unique_ptr<Renderer> renderer;
    Camera* camera = nullptr;

    explicit HeadlessScene(int w = 320, int h = 180, std::string assets = RenderFixtureAssets()) {
        WindowConfig cfg;
        cfg.headless = true;
        cfg.width = w;
        cfg.height = h;
        cfg.assetRoot = std::move(assets);
        // A constructor cannot use ASSERT macros, so failure is thrown and the test stops here.
        if (!window.Open(cfg)) throw std::runtime_error("headless window did not open");
        renderer = std::make_unique<Renderer>(world, window.context());
        camera = world.CreateObject("Main Camera")->AddComponent<Camera>();
        // The camera looks along +z, so from -10 it sees objects placed at z = 0, the default in
        // Add.
        camera->transform()->SetPosition({0, 0, -10});
    }
    ~HeadlessScene() { Screen::Set(Screen::kDefaultWidth, Screen::kDefaultHeight); }
    RenderContext& ctx() { return window.context(); }
    template <class T>
    T* Add(const char* name, Vec3 pos = {}) {
        GameObject* g = world.CreateObject(name);
        g->transform()->SetPosition(pos);
        return g->AddComponent<T>();
    }
};

}  // namespace loo::test
