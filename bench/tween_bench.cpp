#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Timers.h"
#include "engine/tween/Tweens.h"

namespace loo {

// One frame with N looping move tweens running: the steady cost of busy scenery.
static void BM_TweenFrame(benchmark::State& st) {
    World w;
    for (int i = 0; i < st.range(0); ++i) {
        Transform* t = w.CreateObject("o")->transform();
        DOMove(t, {float(i), 1, 0}, 1).SetLoops(-1, LoopType::Yoyo);
    }
    w.Frame(1 / 30.f);
    for (auto _ : st) w.Frame(1 / 30.f);
    st.SetItemsProcessed(st.iterations() * st.range(0));
}
BENCHMARK(BM_TweenFrame)->Arg(100)->Arg(1000);

// Short tweens made and finished all the time (bumps, pops): slot reuse and callbacks.
static void BM_TweenChurn(benchmark::State& st) {
    World w;
    std::vector<Transform*> ts;
    for (int i = 0; i < 100; ++i) ts.push_back(w.CreateObject("o")->transform());
    int done = 0;
    for (auto _ : st) {
        for (Transform* t : ts) DOMove(t, {1, 1, 0}, 0).OnComplete([&done] { ++done; });
        w.Frame(1 / 30.f);
    }
    benchmark::DoNotOptimize(done);
    st.SetItemsProcessed(st.iterations() * 100);
}
BENCHMARK(BM_TweenChurn);

// 100 calls scheduled, replaced through their handles and dispatched each frame.
static void BM_TimerChurn(benchmark::State& st) {
    World w;
    std::vector<TimerHandle> hs(100);
    int n = 0;
    for (auto _ : st) {
        for (auto& h : hs)
            Timers::Schedule(
                w, 0.5f, [&n] { ++n; }, &h);
        for (auto& h : hs)
            Timers::Schedule(
                w, 0, [&n] { ++n; }, &h);
        w.Frame(1 / 30.f);
    }
    benchmark::DoNotOptimize(n);
    st.SetItemsProcessed(st.iterations() * 200);
}
BENCHMARK(BM_TimerChurn);

}  // namespace loo
