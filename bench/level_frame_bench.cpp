// A level of the real game after warm-up, headless: the CPU of one frame and the heap
// allocations it makes (a steady frame should make none). Run from the source folder,
// where assets/ is.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Modules.h"
#include "tests/support/counting/CountingNew.h"
#include "engine/app/App.h"
#include "engine/app/Driver.h"
#include "engine/core/Log.h"
#include "game/GameDriver.h"

namespace loo {
namespace {

namespace fs = std::filesystem;

struct Game {
    fs::path dir;
    std::unique_ptr<App> app;
    bool ok = false;

    explicit Game(int level) {
        dir = fs::temp_directory_path() / ("loo_bench_level_" + std::to_string(level));
        fs::remove_all(dir);
        fs::create_directories(dir);
        AppConfig c;
        c.headless = true;
        c.quiet = true;
        c.scene = "Scenes/Game";
        c.savePath = (dir / "save.db").string();
        c.dataDir = (dir / "data").string();
        InstallModules(c);
        InstallGameDriver();
        app = std::make_unique<App>(c);
        if (!app->Start()) return;
        ok = Do(R"({"do": "until", "state": {"gameState": "Menu"}, "timeout": 20})") &&
             Do(R"({"do": "level", "id": )" + std::to_string(level) + "}") &&
             // Walking: the unit's physics, animation and contacts all run.
             Do(R"({"do": "key", "key": "Right", "down": true})") && Do(R"({"do": "wait", "frames": 90})");
    }
    ~Game() {
        app.reset();
        App::ClearStartHooks();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    bool Do(const std::string& line) {
        auto answer = app->driver().Handle(line);
        return answer["ok"].get<bool>();
    }
};

void BM_GameLevelFrame(benchmark::State& st) {
    Game g(int(st.range(0)));
    if (!g.ok) {
        st.SkipWithError("the level did not start");
        return;
    }
    std::uint64_t before = test::HeapAllocations();
    for (auto _ : st) g.app->Frame();
    std::uint64_t allocs = test::HeapAllocations() - before;
    st.counters["allocs_per_frame"] = double(allocs) / double(st.iterations());
}
// The first level, one with NPCs and one with many bodies.
BENCHMARK(BM_GameLevelFrame)->Arg(1)->Arg(15)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace loo
