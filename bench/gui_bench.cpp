// A frame of a level with its GUI, headless: 300 sprites and 50 GUI elements.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"

namespace {

using namespace loo;

// Only DrawFrame runs inside the timed loop. World.Frame is called once beforehand, so the result
// covers drawing without a per-frame world update.
void BM_Frame300SpritesAnd50Gui(benchmark::State& state) {
    World world;
    Window window;
    WindowConfig cfg;
    cfg.headless = true;
    cfg.assetRoot = std::string(LOO_SOURCE_DIR) + "/assets";
    window.Open(cfg);
    Renderer renderer(world, window.context(), false);
    world.CreateObject("Main Camera")->AddComponent<Camera>()->transform()->SetPosition({0, 0, -10});
    const char* art[] = {"Art/Unit", "Art/Crate", "Art/Spike", "Art/Ground", "Art/Toilet"};
    // A fixed seed gives the sprites the same positions on every run, so timings compare the same
    // scene.
    Random::Seed(1);
    for (int i = 0; i < 300; ++i) {
        GameObject* g = world.CreateObject("S");
        g->transform()->SetPosition({Random::Range(-8.5f, 8.5f), Random::Range(-4.5f, 4.5f), 0});
        // Five images take turns, 60 sprites each, so sprites created one after another differ in
        // image.
        g->AddComponent<SpriteRenderer>()->sprite.path = art[i % 5];
    }
    GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    for (int i = 0; i < 50; ++i) {
        GameObject* g = world.CreateObject("E", canvas->transform());
        auto* rt = g->AddComponent<RectTransform>();
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetSizeDelta({120, 48});
        // Ten columns by five rows: i = 23 is column 3, row 2, hence {415, 160}. The steps of 125
        // and 60 exceed the 120 by 48 size.
        rt->SetAnchoredPosition({float(40 + (i % 10) * 125), float(40 + (i / 10) * 60)});
        // Odd elements are labels and even ones images, 25 of each. Of the labels, 13 are Chinese
        // and 12 English.
        if (i % 2) {
            g->AddComponent<Text>()->SetText(i % 4 == 1 ? "第 3 关" : "Level 3");
        } else {
            g->AddComponent<Image>();
        }
    }
    world.Frame(1 / 30.f);  // the GUI attaches its overlay in its input phase
    renderer.DrawFrame();   // rasterise art and text once, outside the timing
    for (auto _ : state) {
        renderer.DrawFrame();
        benchmark::DoNotOptimize(window.context().drawCalls());
    }
    // Read once after the loop, so this is not a mean over the iterations.
    state.counters["drawCalls"] = double(window.context().drawCalls());
}
BENCHMARK(BM_Frame300SpritesAnd50Gui)->Unit(benchmark::kMillisecond);

}  // namespace
