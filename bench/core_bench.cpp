/*
 * Times three engine workloads: a frame over many idle components, building and destroying an
 * object tree in code, and doing the same from a JSON template. IdleBench is the component
 * attached in all three, and in the template it is found by its registered name.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Bind.h"
#include "engine/core/World.h"

namespace loo {

// A component that does nothing per frame: the cost measured is the frame itself.
class IdleBench : public Behaviour {
    LOO_COMPONENT(IdleBench, Behaviour)
public:
    void Update() override {}
};
LOO_REGISTER(IdleBench)

static void BM_FrameWith1000IdleComponents(benchmark::State& st) {
    World w;
    for (int i = 0; i < 1000; ++i) w.CreateObject("o")->AddComponent<IdleBench>();
    // One frame runs before timing starts, which keeps first-frame work out of the result.
    w.Frame(1 / 30.f);
    for (auto _ : st) w.Frame(1 / 30.f);
}
BENCHMARK(BM_FrameWith1000IdleComponents);

static void BM_CreateDestroy300Objects(benchmark::State& st) {
    World w;
    for (auto _ : st) {
        GameObject* root = w.CreateObject("root");
        // 299 children and the root make the 300 objects.
        for (int i = 0; i < 299; ++i) w.CreateObject("c", root->transform())->AddComponent<IdleBench>();
        w.Destroy(root);
        // The frame is inside the timed loop, so the figure covers creation, destruction and one
        // frame together.
        w.Frame(1 / 30.f);
    }
}
BENCHMARK(BM_CreateDestroy300Objects);

}  // namespace loo


// Instantiate and destroy a 300-object template (written once to a temp asset root).
#include <filesystem>
#include <fstream>

#include "engine/template/Template.h"

namespace loo {

static std::string Write300ObjectTemplate() {
    auto dir = std::filesystem::temp_directory_path() / "loo-bench-assets";
    std::filesystem::create_directories(dir / "Bench");
    json root = {{"id", "root"}, {"name", "Root"}, {"children", json::array()}};
    for (int i = 0; i < 299; ++i)
        root["children"].push_back({{"id", "c" + std::to_string(i)},
                                    {"name", "Child"},
                                    {"transform", {{"position", {i * 0.1, 0}}}},
                                    {"components", {{{"type", "IdleBench"}}}}});
    // The temporary stream is destroyed at the end of this statement, so the file is flushed and
    // closed before its folder is returned.
    std::ofstream(dir / "Bench" / "Big.json") << root.dump();
    return dir.string();
}

static void BM_Instantiate300ObjectTemplate(benchmark::State& st) {
    // The library may call this function several times while choosing an iteration count; the
    // static keeps the file from being written again.
    static std::string root = Write300ObjectTemplate();
    Templates::AddAssetRoot(root);
    World w;
    for (auto _ : st) {
        GameObject* go = Templates::Instantiate(w, "Bench/Big");
        if (!go) {
            st.SkipWithError("template failed");
            break;
        }
        w.Destroy(go);
        w.Frame(1 / 30.f);
    }
}
BENCHMARK(BM_Instantiate300ObjectTemplate);

}  // namespace loo
