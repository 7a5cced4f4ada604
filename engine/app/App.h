#pragma once
// The application: the world, the save store, the settings, and the frame loop
// (headless at a fixed 1/30 s, or windowed through a Platform).
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "engine/app/AppConfig.h"
#include "engine/core/World.h"
#include "engine/save/SaveStore.h"

namespace loo {

// The window module's side of the loop.
class Platform {
public:
    virtual ~Platform() = default;
    // Pumps the window's events; false when the player closed the window.
    virtual bool BeginFrame() = 0;
    // Presents the frame and waits for the next one.
    virtual void EndFrame() = 0;
};

class App;
class Driver;
class PerfProbe;
using PlatformFactory = std::function<std::unique_ptr<Platform>(App&)>;

class App {
public:
    // Headless runs step this frame time, whatever the settings say.
    static constexpr float kHeadlessFrameTime = 1.0f / 30.0f;
    // The date headless runs see unless --date says otherwise (never the clock).
    static constexpr const char* kHeadlessDate = "2024-01-01";

    explicit App(AppConfig config);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    static App& Current();
    static bool HasCurrent();

    // The window module registers itself here; windowed runs need one.
    static void SetPlatformFactory(PlatformFactory f);
    // Modules that need the world or the store before the start scene loads
    // (native stand-ins, audio, prefs) add themselves here; run in order by Start.
    static void AddStartHook(std::function<void(App&)> hook);
    static void ClearStartHooks();

    // Opens the save store, seeds the generator, loads the start scene.
    // False (with a logged reason) when the game cannot start.
    bool Start();

    // The whole run after Start: windowed, or headless under a script or the driver on stdin.
    // Returns the process exit status.
    int Run();
    int RunScript(const std::string& file, std::ostream& out);
    int RunDriver(std::istream& in, std::ostream& out);
    int RunWindowed();

    // One frame. False once the app is quitting.
    bool Frame();
    // Ends the run after the current frame (the game's quit button, the window closing).
    void Quit() { m_quitting = true; }
    bool quitting() const { return m_quitting; }

    World& world() { return *m_world; }
    SaveStore& store() { return m_store; }
    const AppConfig& config() const { return m_config; }
    float frameTime() const { return m_frameTime; }
    Driver& driver() { return *m_driver; }

private:
    int RunLines(std::istream& in, std::ostream& out, const std::string& source, bool stopAtFailure);

    AppConfig m_config;
    SaveStore m_store;
    std::unique_ptr<World> m_world;
    std::unique_ptr<Platform> m_platform;
    std::unique_ptr<Driver> m_driver;  // made early, so its `log` has the start-up lines
    std::unique_ptr<PerfProbe> m_perf;  // only with LOO_PERF set (tools/perf.sh)
    float m_frameTime;
    bool m_quitting = false;
    App* m_prev = nullptr;
};

}  // namespace loo
