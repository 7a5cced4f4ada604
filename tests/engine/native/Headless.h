#pragma once
// A world drawn into a headless window (software renderer, no video device), and
// pixel reads of the drawn frame.
#include <SDL.h>

#include <memory>
#include <stdexcept>

#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"

namespace loo::test {

struct HeadlessScreen {
    World world;
    Window window;
    std::unique_ptr<Renderer> renderer;

    explicit HeadlessScreen(int w = 400, int h = 240) {
        WindowConfig cfg;
        cfg.headless = true;
        cfg.width = w;
        cfg.height = h;
        if (!window.Open(cfg)) throw std::runtime_error("headless window did not open");
        renderer = std::make_unique<Renderer>(world, window.context(), false);
    }
    ~HeadlessScreen() {
        renderer.reset();
        Screen::Set(Screen::kDefaultWidth, Screen::kDefaultHeight);
    }

    // 0xRRGGBB of a pixel of the frame drawn now; (x, y) from the top-left.
    uint32_t Pixel(int x, int y) {
        renderer->DrawFrame();
        SDL_Surface* s = window.context().ReadFrame();
        if (!s) throw std::runtime_error("no frame");
        uint32_t p = static_cast<uint32_t*>(s->pixels)[size_t(y) * size_t(s->pitch / 4) + size_t(x)];
        SDL_FreeSurface(s);
        return p & 0xFFFFFF;
    }
    // A finger down for one frame at a drawing pixel (y down), then up.
    void Tap(Vec2 px, float dt = 1.0f / 30.0f) {
        InputState& in = InputState::For(world);
        in.InjectTouchDown(0, {px.x, float(window.context().height()) - px.y});
        world.Frame(dt);
        in.InjectTouchUp(0);
        world.Frame(dt);
    }
};

}  // namespace loo::test
