// Drawing cost, headless (software renderer, 1334 x 750).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Window.h"

namespace {

using namespace loo;

// The fixture the benchmarks below share. The renderer is declared last and so destroyed first,
// while the world and window it was built from still exist.
struct Scene {
    World world;
    Window window;
    std::unique_ptr<Renderer> renderer;

    // Turning also draws an angle from the same random sequence, so with one seed the turned and
    // unturned scenes share only the first sprite's position.
    explicit Scene(int sprites, bool turned) {
        WindowConfig cfg;
        cfg.headless = true;
        cfg.assetRoot = std::string(LOO_SOURCE_DIR) + "/assets";
        window.Open(cfg);
        renderer = std::make_unique<Renderer>(world, window.context(), false);
        Camera* cam = world.CreateObject("Main Camera")->AddComponent<Camera>();
        cam->transform()->SetPosition({0, 0, -10});
        const char* art[] = {"Art/Unit", "Art/Crate", "Art/Spike", "Art/Ground", "Art/Toilet"};
        Random::Seed(1);
        for (int i = 0; i < sprites; ++i) {
            GameObject* g = world.CreateObject("S");
            g->transform()->SetPosition({Random::Range(-8.5f, 8.5f), Random::Range(-4.5f, 4.5f), 0});
            if (turned) g->transform()->SetEulerAngles({0, 0, Random::Range(0.0f, 360.0f)});
            auto* r = g->AddComponent<SpriteRenderer>();
            r->sprite.path = art[i % 5];
            // Image repeats every 5 sprites and order every 7, so a pairing returns only after 35.
            // Neighbours in creation order differ in both, which leaves the sort real work.
            r->sortingOrder = i % 7;
        }
        renderer->DrawFrame();  // rasterise the art once, outside the timing
    }
};

// Argument 0 draws upright sprites and 1 turned ones. The 300 given to Scene must match the 300 in
// SetItemsProcessed, or the item rate is wrong.
void BM_Frame300Sprites(benchmark::State& state) {
    Scene s(300, state.range(0) != 0);
    for (auto _ : state) {
        s.renderer->DrawFrame();
        benchmark::DoNotOptimize(s.window.context().drawCalls());
    }
    state.SetItemsProcessed(state.iterations() * 300);
    state.counters["drawCalls"] = double(s.window.context().drawCalls());
}
BENCHMARK(BM_Frame300Sprites)->Arg(0)->Arg(1)->ArgNames({"turned"})->Unit(benchmark::kMillisecond);

// The whole collect-and-sort step alone, without pixels.
void BM_Collect300Drawables(benchmark::State& state) {
    Scene s(300, false);
    // Declared outside the loop so that passes can reuse its storage instead of starting from an
    // empty vector.
    std::vector<Drawable*> list;
    for (auto _ : state) {
        Renderer::CollectDrawables(s.world, list);
        benchmark::DoNotOptimize(list.data());
    }
}
BENCHMARK(BM_Collect300Drawables)->Unit(benchmark::kMicrosecond);

// A cached line of text: what a label costs per frame once drawn.
void BM_TextLineCached(benchmark::State& state) {
    // No sprites are needed: the scene only supplies an open window with its render context.
    Scene s(0, false);
    RenderContext& ctx = s.window.context();
    // Draws the line once before timing so that the loop measures repeat calls. Text and size must
    // stay identical in both calls.
    ctx.TextLine("Level 3 — 第三关", 36);
    for (auto _ : state) benchmark::DoNotOptimize(ctx.TextLine("Level 3 — 第三关", 36));
}
BENCHMARK(BM_TextLineCached);

}  // namespace
