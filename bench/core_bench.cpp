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
    w.Frame(1 / 30.f);
    for (auto _ : st) w.Frame(1 / 30.f);
}
BENCHMARK(BM_FrameWith1000IdleComponents);

static void BM_CreateDestroy300Objects(benchmark::State& st) {
    World w;
    for (auto _ : st) {
        GameObject* root = w.CreateObject("root");
        for (int i = 0; i < 299; ++i) w.CreateObject("c", root->transform())->AddComponent<IdleBench>();
        w.Destroy(root);
        w.Frame(1 / 30.f);
    }
}
BENCHMARK(BM_CreateDestroy300Objects);

}  // namespace loo

