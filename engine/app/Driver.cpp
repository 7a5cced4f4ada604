/*
 * Turns JSON commands into JSON answers while stepping the game between them. Handle parses a
 * line, Execute checks its shape and name, and Dispatch runs a built-in handler or a registered
 * command; thrown standard exceptions come back as failed answers. Commands, props and providers
 * sit in one registry shared by all Driver objects, while the log buffer and the finished flag
 * belong to one driver. Time moves through Step, which stops for good once the app reports that it
 * is shutting down.
 */
#include "engine/app/Driver.h"

#include <map>
#include <vector>

#include "engine/app/DriverAccess.h"
#include "engine/app/JsonMatch.h"
#include "engine/core/Log.h"

namespace loo {

using nlohmann::json;

namespace {

struct Registry {
    std::map<std::string, Driver::Command, std::less<>> commands;
    std::map<std::string, Driver::Prop, std::less<>> props;
    Driver::StateFn state;
    LevelRootFn levelRoot;
};

// Built on first use, so a module may register from a static initializer whatever the order in
// which files are initialized.
Registry& Reg() {
    static Registry r;
    return r;
}

// Keep this list and the chain in Dispatch in step. A name listed here without a branch there
// would pass Execute's check, then fail in the registry lookup and be answered as an internal
// error.
const char* const kBuiltins[] = {"wait", "until", "get",       "call",   "state",
                                 "log",  "store", "store_set", "expect", "quit"};

// Commands are shallow; a deep one would overflow the stack of whatever walks it.
constexpr int kMaxDepth = 32;

// Walks with its own stack instead of recursion, so the check itself can't overflow. The root is
// level 1 and plain values count too: {"do": "wait"} is 2 levels deep.
bool TooDeep(const json& j) {
    std::vector<std::pair<const json*, int>> todo{{&j, 1}};
    while (!todo.empty()) {
        auto [v, depth] = todo.back();
        todo.pop_back();
        if (depth > kMaxDepth) return true;
        if (v->is_structured())
            for (auto& child : *v) todo.push_back({&child, depth + 1});
    }
    return false;
}

json Ok(json value) {
    return json{{"ok", true}, {"value", std::move(value)}};
}
json Fail(const std::string& error) {
    return json{{"ok", false}, {"error", error}};
}

}  // namespace

Driver::Driver(World& world, SaveStore* store, StepFn step, float frameTime)
    : m_world(world), m_store(store), m_step(std::move(step)), m_frameTime(frameTime) {
    // The default step always reports a running app, so with it the step result never sets
    // m_finished. A caller's own step does not receive m_frameTime.
    if (!m_step)
        m_step = [this] {
            m_world.Frame(m_frameTime);
            return true;
        };
    // The sink captures this, so it must be removed before the driver goes away; the destructor
    // does that.
    m_logSink = Log::AddSink([this](LogLevel level, std::string_view text) {
        // At the limit the oldest line makes room for the new one, and the count lets TakeLog
        // report the gap.
        if (m_log.size() >= kMaxLogLines) {
            m_log.pop_front();
            ++m_logDropped;
        }
        m_log.push_back(std::string("[") + LogLevelName(level) + "] " + std::string(text));
    });
}

Driver::~Driver() {
    Log::RemoveSink(m_logSink);
}

bool Driver::IsBuiltin(const std::string& name) {
    for (const char* b : kBuiltins)
        if (name == b) return true;
    return false;
}

// Refuses an empty name, an empty function, a built-in name or one already registered. To replace
// a command, remove it first.
bool Driver::AddCommand(const std::string& name, Command c) {
    if (name.empty() || !c || IsBuiltin(name) || Reg().commands.count(name)) return false;
    Reg().commands.emplace(name, std::move(c));
    return true;
}

void Driver::RemoveCommand(const std::string& name) {
    Reg().commands.erase(name);
}

bool Driver::AddProp(const std::string& name, Prop p) {
    if (name.empty() || !p || IsBuiltinProp(name) || Reg().props.count(name)) return false;
    Reg().props.emplace(name, std::move(p));
    return true;
}

void Driver::RemoveProp(const std::string& name) {
    Reg().props.erase(name);
}

bool Driver::HasProp(const std::string& name) {
    return IsBuiltinProp(name) || Reg().props.count(name) > 0;
}

void Driver::SetStateProvider(StateFn fn) { Reg().state = std::move(fn); }
bool Driver::HasStateProvider() { return bool(Reg().state); }
void Driver::SetLevelRootProvider(LevelRootFn fn) { Reg().levelRoot = std::move(fn); }

std::string Driver::HandleLine(std::string_view line) {
    return AnswerLine(Handle(line));
}

// Expects a JSON object. One without "ok" is written as a failure, and a missing "error" reads
// "?".
std::string Driver::AnswerLine(const json& answer) {
    // "ok" first, as people read it; a plain dump would sort the keys.
    if (answer.value("ok", false))
        return "{\"ok\":true,\"value\":" + JsonLine(answer.value("value", json())) + "}";
    return "{\"ok\":false,\"error\":" + JsonLine(answer.value("error", json("?"))) + "}";
}

json Driver::Handle(std::string_view line) {
    // Parses without exceptions first; the text is parsed again just to obtain the message when
    // this fails.
    json cmd = json::parse(line.begin(), line.end(), nullptr, false);
    if (cmd.is_discarded()) {
        // Say where it broke; the parser's exception carries the position.
        std::string why = "bad JSON";
        try {
            json again = json::parse(line.begin(), line.end());
            (void)again;
        } catch (const json::exception& e) {
            // A parse error, or a number too large for a double ("1e400": out_of_range.406).
            std::string what = e.what();  // "[json.exception.parse_error.101] parse error at ..."
            // Cuts the library's bracketed prefix, so the answer reads "bad JSON: parse error at
            // ...".
            auto close = what.find("] ");
            why += ": " + (close == std::string::npos ? what : what.substr(close + 2));
        }
        return Fail(why);
    }
    return Execute(cmd);
}

json Driver::Execute(const json& cmd) {
    // Must come first, before other code walks or copies the command.
    if (TooDeep(cmd))
        return Fail("the command nests more than " + std::to_string(kMaxDepth) + " levels deep");
    if (!cmd.is_object()) return Fail("a command is a JSON object like {\"do\": \"wait\", \"frames\": 1}");
    auto it = cmd.find("do");
    if (it == cmd.end()) return Fail("missing \"do\"");
    if (!it->is_string()) return Fail("\"do\" must be a string");
    std::string name = it->get<std::string>();
    if (!IsBuiltin(name) && !Reg().commands.count(name)) return Fail("unknown command \"" + name + "\"");
    try {
        // A DriverError is an ordinary refusal and goes into the answer alone. Other standard
        // exceptions are logged as well, and the answer marks them as internal errors.
        return Ok(Dispatch(name, DriverArgs(cmd)));
    } catch (const DriverError& e) {
        return Fail(name + ": " + e.what());
    } catch (const std::exception& e) {
        Log::Error("driver: {} failed: {}", name, e.what());
        return Fail(name + ": internal error: " + e.what());
    }
}

json Driver::Dispatch(const std::string& name, const DriverArgs& a) {
    if (name == "wait") return CmdWait(a);
    if (name == "until") return CmdUntil(a);
    if (name == "get") return CmdGet(a);
    if (name == "call") return CmdCall(a);
    if (name == "state") return CmdState(a);
    if (name == "log") return CmdLog(a);
    if (name == "store") return CmdStore(a);
    if (name == "store_set") return CmdStoreSet(a);
    if (name == "expect") return CmdExpect(a);
    if (name == "quit") return CmdQuit(a);
    // Copy: a command may register or remove commands.
    Command c = Reg().commands.at(name);
    // The copy keeps the function alive even if the command removes its own registry entry while
    // running.
    return c(*this, a);
}

// The frame that reports shutdown is counted: if the third of 5 steps returns false, this returns
// 3, and later calls return 0. An n of 0 or less runs nothing.
int Driver::Step(int n) {
    int ran = 0;
    while (ran < n && !m_finished) {
        ++ran;
        if (!m_step()) m_finished = true;
    }
    return ran;
}

json Driver::Clock() const {
    return json{{"frame", m_world.time().frameCount}, {"time", m_world.time().time}};
}

PathTarget Driver::Resolve(std::string_view path) const {
    // The level root provider is looked up on each call, so replacing it affects drivers that
    // already exist.
    return ResolvePath(m_world, path, Reg().levelRoot);
}

json Driver::State() const {
    if (!Reg().state) throw DriverError("no state provider");
    json s = Reg().state();
    // Subset comparison needs named members, so a list or plain value is refused here.
    if (!s.is_object()) throw DriverError("the state provider answered no object");
    return s;
}

json Driver::ReadProp(GameObject& go, const std::string& prop) const {
    if (IsBuiltinProp(prop)) return ReadBuiltinProp(go, prop);
    auto it = Reg().props.find(prop);
    if (it == Reg().props.end()) throw DriverError("unknown prop \"" + prop + "\"");
    // Copied for the same reason as in Dispatch: the prop may unregister itself while it runs.
    Prop p = it->second;
    return p(go);
}

// Empties the buffer, so a line is handed out once. After 10003 lines the result is "(3 earlier
// lines dropped)" followed by the last 10000.
std::vector<std::string> Driver::TakeLog() {
    std::vector<std::string> out;
    if (m_logDropped) out.push_back("(" + std::to_string(m_logDropped) + " earlier lines dropped)");
    out.insert(out.end(), m_log.begin(), m_log.end());
    m_log.clear();
    m_logDropped = 0;
    return out;
}

}  // namespace loo
