#pragma once
// The headless driver: one JSON command in, exactly one JSON answer line out
// ({"ok": true, "value": ...} or {"ok": false, "error": "..."}).
#include <deque>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/app/DriverArgs.h"
#include "engine/app/DriverPath.h"
#include "engine/core/World.h"

namespace loo {

class SaveStore;

class Driver {
public:
    // A command answers its value or throws DriverError; the driver wraps either into the answer.
    using Command = std::function<nlohmann::json(Driver&, const DriverArgs&)>;
    // A `get` prop every object may have ("text" from the GUI); throws DriverError when it has none.
    using Prop = std::function<nlohmann::json(GameObject&)>;
    // What `state` answers; `expect`/`until` compare subsets of it.
    using StateFn = std::function<nlohmann::json()>;
    // Runs one frame of the app; false once the app is shutting down.
    using StepFn = std::function<bool()>;

    // `store` may be null (no save commands then); `step` defaults to world.Frame(frameTime).
    explicit Driver(World& world, SaveStore* store = nullptr, StepFn step = {},
                    float frameTime = 1.0f / 30.0f);
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // One line of text in, its answer out. Never throws.
    nlohmann::json Handle(std::string_view line);
    // The same as one line of JSON (no newline).
    std::string HandleLine(std::string_view line);
    // An answer as one line: {"ok":true,"value":...} or {"ok":false,"error":"..."}.
    static std::string AnswerLine(const nlohmann::json& answer);
    // One parsed command in, its answer out. Never throws.
    nlohmann::json Execute(const nlohmann::json& cmd);
    // A `quit` was handled, or the app shut down while the driver was stepping it.
    bool Finished() const { return m_finished; }

    // For command handlers.
    World& world() { return m_world; }
    SaveStore* store() { return m_store; }
    float frameTime() const { return m_frameTime; }
    // Runs up to n frames; fewer when the app shuts down. Returns how many ran.
    int Step(int n);
    // Frame count and game time, as `wait` answers them.
    nlohmann::json Clock() const;
    PathTarget Resolve(std::string_view path) const;
    // The state provider's answer; throws DriverError when none is registered.
    nlohmann::json State() const;
    // A prop, registered or built in; throws DriverError for an unknown one.
    nlohmann::json ReadProp(GameObject& go, const std::string& prop) const;

    // Registration by other modules. A name already taken (built in or registered) is refused.
    static bool AddCommand(const std::string& name, Command c);
    static void RemoveCommand(const std::string& name);
    static bool AddProp(const std::string& name, Prop p);
    static void RemoveProp(const std::string& name);
    static bool HasProp(const std::string& name);
    // An empty function removes the provider.
    static void SetStateProvider(StateFn fn);
    static bool HasStateProvider();
    static void SetLevelRootProvider(LevelRootFn fn);

    // Log lines kept for `log` between two calls; older ones are dropped beyond this.
    static constexpr size_t kMaxLogLines = 10000;

private:
    nlohmann::json Dispatch(const std::string& name, const DriverArgs& args);
    std::vector<std::string> TakeLog();

    // Built-in commands (DriverCommands.cpp).
    nlohmann::json CmdWait(const DriverArgs& a);
    nlohmann::json CmdUntil(const DriverArgs& a);
    nlohmann::json CmdGet(const DriverArgs& a);
    nlohmann::json CmdCall(const DriverArgs& a);
    nlohmann::json CmdState(const DriverArgs& a);
    nlohmann::json CmdLog(const DriverArgs& a);
    nlohmann::json CmdStore(const DriverArgs& a);
    nlohmann::json CmdStoreSet(const DriverArgs& a);
    nlohmann::json CmdExpect(const DriverArgs& a);
    nlohmann::json CmdQuit(const DriverArgs& a);
    static bool IsBuiltin(const std::string& name);

    World& m_world;
    SaveStore* m_store;
    StepFn m_step;
    float m_frameTime;
    bool m_finished = false;
    int m_logSink = 0;
    std::deque<std::string> m_log;
    size_t m_logDropped = 0;
};

}  // namespace loo
