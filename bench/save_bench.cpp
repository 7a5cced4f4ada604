#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/save/SaveStore.h"

namespace loo {

namespace {
// A save file in a fresh temporary folder, removed afterwards.
struct BenchSave {
    std::filesystem::path dir;
    SaveStore store;
    BenchSave() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "loo-bench-XXXXXX").string();
        if (mkdtemp(tmpl.data())) dir = tmpl;
        store.Open((dir / "save.db").string());
    }
    ~BenchSave() {
        store.Close();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

std::vector<std::string> Keys(int n) {
    std::vector<std::string> keys;
    for (int i = 0; i < n; ++i) keys.push_back("LEVEL_GIFT_L_Level" + std::to_string(i));
    return keys;
}
}  // namespace

// The worst frame the game could have: 1,000 keys change, then the end-of-frame commit.
static void BM_SaveFrame1000WritesAndCommit(benchmark::State& st) {
    BenchSave save;
    if (!save.store.IsOpen()) st.SkipWithError("cannot open a save file");
    const auto keys = Keys(1000);
    int frame = 0;
    for (auto _ : st) {
        ++frame;
        for (int i = 0; i < 1000; ++i) save.store.SetInt(keys[i], frame);
        save.store.Commit();
    }
    if (save.store.Dirty()) st.SkipWithError("commit failed");
    st.SetItemsProcessed(st.iterations() * 1000);
}
BENCHMARK(BM_SaveFrame1000WritesAndCommit)->Unit(benchmark::kMillisecond);

// A typical frame: one key changes (a key spent) and is committed.
static void BM_SaveFrameOneWriteAndCommit(benchmark::State& st) {
    BenchSave save;
    const auto keys = Keys(100);
    for (const auto& k : keys) save.store.SetInt(k, 0);
    save.store.Commit();
    int frame = 0;
    for (auto _ : st) {
        save.store.SetInt("GAME_KEY_COUNT", ++frame);
        save.store.Commit();
    }
}
BENCHMARK(BM_SaveFrameOneWriteAndCommit)->Unit(benchmark::kMicrosecond);

// Reads come from memory.
static void BM_SaveGetInt(benchmark::State& st) {
    BenchSave save;
    const auto keys = Keys(1000);
    for (const auto& k : keys) save.store.SetInt(k, 1);
    std::size_t i = 0;
    for (auto _ : st) benchmark::DoNotOptimize(save.store.GetInt(keys[i++ % keys.size()], 0));
}
BENCHMARK(BM_SaveGetInt);

}  // namespace loo
