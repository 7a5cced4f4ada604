/*
 * Owns one run of the game, from settings to exit status. The constructor fills in missing
 * settings and builds the world and driver; Start opens the window and store and loads the first
 * scene; Run then feeds Frame from a script, from stdin or from the window loop. The driver steps
 * the world through the same Frame as the window does, so quitting, profiling and the end-of-frame
 * commit work alike in each mode. Start must succeed before Run, and the destructor takes the
 * parts down in a fixed order.
 */
#include "engine/app/App.h"

#include <vector>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/app/Driver.h"
#include "engine/app/PerfProbe.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/save/Prefs.h"
#include "engine/template/Scene.h"
#include "engine/template/Template.h"

namespace loo {

namespace fs = std::filesystem;

namespace {

App* g_current = nullptr;

// A function-local static is built on first use, so another source file can register its factory
// during static initialisation, whatever the link order. StartHooks relies on the same rule.
PlatformFactory& Factory() {
    static PlatformFactory f;
    return f;
}

// A line is skipped when it holds only spaces and tabs, or when its first other characters are
// "//".
bool Blank(std::string_view line) {
    size_t i = line.find_first_not_of(" \t");
    return i == std::string_view::npos || line.substr(i, 2) == "//";
}

// One command per line; CRLF files and a UTF-8 byte order mark are fine.
std::string_view Clean(std::string& line, bool first) {
    // The returned view points into line, so it is valid only until the next getline.
    if (first && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

}  // namespace

App::App(AppConfig config) : m_config(std::move(config)) {
    AppConfig& c = m_config;
    if (c.quiet) Log::SetStderr(false);
    if (c.date.empty()) c.date = c.headless ? kHeadlessDate : LocalDate();
    if (c.savePath.empty()) c.savePath = SaveStore::DefaultPath("loologic");
    // Taken from the default save path, not from c.savePath, so choosing another save file does
    // not move the data folder.
    if (c.dataDir.empty()) c.dataDir = fs::path(SaveStore::DefaultPath("loologic")).parent_path().string();
    if (c.headless) {
        // No window and no sound device, whatever the machine has.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("ALSOFT_DRIVERS", "null", 1);
    }
    m_frameTime = c.headless ? kHeadlessFrameTime : 1.0f / float(c.frameRate);
    // Published after the gaps are filled and before the world exists, so code run from here on
    // reads the final settings.
    AppConfig::Set(c);
    m_world = std::make_unique<World>();
    m_driver = std::make_unique<Driver>(
        *m_world, &m_store, [this] { return Frame(); }, m_frameTime);
    m_perf = PerfProbe::FromEnvironment(
        [this]() -> GameObject* {
            try {
                return m_driver->Resolve("@").object;
            } catch (const DriverError&) {
                return nullptr;  // on a menu
            }
        },
        m_frameTime);
    // Apps may nest: the destructor puts the previous one back, which requires destroying them in
    // reverse order of creation.
    m_prev = g_current;
    g_current = this;
}

App::~App() {
    m_perf.reset();  // its last line has the peak memory of the whole run
    // Components may write the store as they are destroyed: destroy first, then commit.
    m_driver.reset();
    m_platform.reset();
    m_world.reset();
    m_store.Close();
    // The store is a member and dies with this object, so the global pointer to it must go first.
    SetPrefs(nullptr);
    g_current = m_prev;
}

// Call only while HasCurrent() is true, since the pointer is dereferenced unchecked.
App& App::Current() {
    return *g_current;
}
bool App::HasCurrent() {
    return g_current != nullptr;
}

void App::SetPlatformFactory(PlatformFactory f) {
    Factory() = std::move(f);
}

namespace {
std::vector<std::function<void(App&)>>& StartHooks() {
    static std::vector<std::function<void(App&)>> hooks;
    return hooks;
}
}  // namespace

void App::AddStartHook(std::function<void(App&)> hook) { StartHooks().push_back(std::move(hook)); }
void App::ClearStartHooks() { StartHooks().clear(); }

bool App::Start() {
    if (!m_config.headless) {
        if (!Factory()) {
            Log::Error("no window module is linked into this build; run with --headless");
            return false;
        }
        m_platform = Factory()(*this);
        if (!m_platform) {
            Log::Error("the window could not be opened");
            return false;
        }
    }
    std::error_code ec;
    // Comes before the store is opened, because the default save file lies in the default data
    // folder. Failure here or in Open is only logged, and the game runs on.
    fs::create_directories(m_config.dataDir, ec);
    if (ec) Log::Warn("data folder {} could not be made: {}", m_config.dataDir, ec.message());

    Random::Seed(m_config.seed);
    // Game code reads and writes the player's data through Prefs(): this store.
    SetPrefs(&m_store);
    if (!m_store.Open(m_config.savePath))
        Log::Warn("save store {} could not be opened; progress will not be kept", m_config.savePath);
    // Writes of a frame reach the disk at its end, in one transaction.
    m_world->AddHook(Phase::EndOfFrame, [this] {
        if (m_store.Dirty()) m_store.Commit();
    });

    // Hooks run once the generator is seeded and Prefs() has its store, but before any object of
    // the start scene exists.
    for (auto& hook : StartHooks()) hook(*this);

    if (!Scenes::LoadNow(*m_world, m_config.scene)) {
        Log::Error("the start scene {} could not be loaded", m_config.scene);
        return false;
    }
    Log::Info("started: scene {}, seed {}, date {}, {}, assets {}", m_config.scene, m_config.seed,
              m_config.date, m_config.headless ? "headless" : "windowed", Templates::AssetRoot());
    return true;
}

bool App::Frame() {
    if (m_quitting) return false;
    // A closed window ends the run without stepping the world again. A Quit() from inside the step
    // lets that frame finish, and the return value then reports false.
    if (m_platform && !m_platform->BeginFrame()) {
        m_quitting = true;
        return false;
    }
    if (m_perf) m_perf->FrameBegin();
    m_world->Frame(m_frameTime);
    if (m_perf) m_perf->FrameEnd();
    if (m_platform) m_platform->EndFrame();
    return !m_quitting;
}

int App::Run() {
    int rc = 0;
    if (!m_config.script.empty())
        rc = RunScript(m_config.script, std::cout);
    else if (m_config.headless || m_config.driver)
        rc = RunDriver(std::cin, std::cout);
    else
        rc = RunWindowed();
    // Catches writes made after the last end-of-frame commit, for example by a driver command that
    // steps no frame.
    m_store.Commit();
    return rc;
}

int App::RunWindowed() {
    while (Frame()) {
    }
    return 0;
}

int App::RunScript(const std::string& file, std::ostream& out) {
    std::ifstream in(file);
    if (!in) {
        Log::Error("script {} cannot be read", file);
        // Status 2 means the script could not be read; a failing line gives 1.
        return 2;
    }
    return RunLines(in, out, file, true);
}

int App::RunDriver(std::istream& in, std::ostream& out) {
    return RunLines(in, out, "stdin", false);
}

// Scripts stop at the first failure; the driver on stdin answers and goes on.
int App::RunLines(std::istream& in, std::ostream& out, const std::string& source, bool stopAtFailure) {
    std::string line;
    // Blank lines are counted too, so the logged number matches the file.
    for (int number = 1; std::getline(in, line); ++number) {
        std::string_view text = Clean(line, number == 1);
        if (Blank(text)) continue;
        nlohmann::json answer = m_quitting ? nlohmann::json{{"ok", false}, {"error", "the game has quit"}}
                                           : m_driver->Handle(text);
        out << Driver::AnswerLine(answer) << '\n' << std::flush;
        bool ok = answer["ok"].get<bool>();
        if (!ok && stopAtFailure) {
            Log::Error("{}:{}: {}", source, number, answer["error"].get<std::string>());
            return 1;
        }
        // If the game quits during a command answered ok, the loop goes on: the next command gets
        // the "has quit" error, and then a script returns 1 while the stdin driver leaves with 0.
        // With no further command, both return 0.
        if (m_quitting && !ok) break;                    // the game quit on its own
        if (m_driver->Finished() && !m_quitting) break;  // `quit`
    }
    return 0;
}

}  // namespace loo
