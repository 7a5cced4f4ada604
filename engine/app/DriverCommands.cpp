// The driver's built-in commands.
#include <fmt/format.h>

#include <cmath>
#include <optional>

#include "engine/app/Driver.h"
#include "engine/app/DriverAccess.h"
#include "engine/app/JsonMatch.h"
#include "engine/save/SaveStore.h"

namespace loo {

using nlohmann::json;

namespace {

// A day of game time: long enough for any script, short enough that a typo cannot hang a run.
constexpr double kMaxSeconds = 86400;

// Rounds up, so a wait is not cut short: at a frame time of 0.25, 0.6 s is 2.4 frames and becomes
// 3. Taking off 1e-6 keeps a quotient a hair above a whole number from adding a frame, and 0 s
// still gives 0.
int FramesFor(double seconds, float frameTime) {
    return int(std::ceil(seconds / double(frameTime) - 1e-6));
}

double Seconds(const DriverArgs& a, const char* key) {
    double s = a.Number(key);
    // Written as a negated range so that NaN, which fails both comparisons, is refused as well.
    // The upper bound also limits the number FramesFor must fit into an int.
    if (!(s >= 0 && s <= kMaxSeconds))
        throw DriverError(fmt::format("\"{}\" must be from 0 to {:g}", key, kMaxSeconds));
    return s;
}

// What `expect` and `until` check: a subset of the state, or one value of one object.
struct Condition {
    // Picks the form: when true, only equals is filled. Otherwise path is set with exactly one of
    // prop and field, and component may stand beside field alone.
    bool isState = false;
    json equals;
    std::string path;
    std::optional<std::string> component;
    std::optional<std::string> prop;
    std::optional<std::string> field;
};

// Checks everything that cannot change while the game runs, so a typo fails at once.
Condition ParseCondition(const DriverArgs& a, std::initializer_list<const char*> extra) {
    a.Only({"state", "path", "component", "prop", "field", "equals"}, extra);
    Condition c;
    if (a.Has("state")) {
        for (const char* k : {"path", "component", "prop", "field", "equals"})
            if (a.Has(k)) throw DriverError(std::string("\"state\" and \"") + k + "\" do not go together");
        c.isState = true;
        c.equals = a.Value("state");
        if (!c.equals.is_object()) throw DriverError("\"state\" must be an object of the values to check");
        if (!Driver::HasStateProvider()) throw DriverError("no state provider");
        return c;
    }
    if (!a.Has("path"))
        throw DriverError("needs \"state\", or \"path\" with \"prop\" or \"field\" and \"equals\"");
    c.path = a.String("path");
    c.component = a.OptString("component");
    c.prop = a.OptString("prop");
    c.field = a.OptString("field");
    // Equal has_value results mean that both or neither were given.
    if (c.prop.has_value() == c.field.has_value()) throw DriverError("needs one of \"prop\" and \"field\"");
    if (c.prop && c.component) throw DriverError("\"component\" goes with \"field\", not \"prop\"");
    if (c.prop && !Driver::HasProp(*c.prop)) throw DriverError("unknown prop \"" + *c.prop + "\"");
    // A component implies a field here, because the checks above refused it beside prop, so
    // reading c.field is valid. Without a component, the field's owner is known only once the path
    // resolves, so a wrong name shows up later, in Evaluate.
    if (c.component && !ComponentType(*c.component).FindField(*c.field))
        throw DriverError(*c.component + " has no field \"" + *c.field + "\"");
    c.equals = a.Value("equals");
    return c;
}

// Nothing when it holds, else why not. Throws DriverError when the value cannot be read now.
std::optional<std::string> Evaluate(Driver& d, const Condition& c) {
    if (c.isState) return JsonMismatch(c.equals, d.State());
    // Resolved anew on each call, because the game may create, replace or destroy objects between
    // frames.
    PathTarget t = d.Resolve(c.path);
    json actual = c.prop ? d.ReadProp(*t.object, *c.prop) : ReadField(t, c.component, *c.field);
    // Labels the value in the message: path @/Door, component Lock and field open give "@/Door
    // Lock.open".
    std::string where =
        c.path + " " + (c.prop ? *c.prop : (c.component ? *c.component + "." : "") + *c.field);
    return JsonMismatch(c.equals, actual, where);
}

}  // namespace

json Driver::CmdWait(const DriverArgs& a) {
    a.Only({"frames", "seconds"});
    int frames = 0;
    if (a.Has("frames") == a.Has("seconds")) throw DriverError("needs one of \"frames\" and \"seconds\"");
    if (a.Has("frames"))
        frames = int(a.Int("frames", 0, FramesFor(kMaxSeconds, m_frameTime)));
    else
        frames = FramesFor(Seconds(a, "seconds"), m_frameTime);
    Step(frames);
    return Clock();
}

json Driver::CmdUntil(const DriverArgs& a) {
    Condition c = ParseCondition(a, {"timeout"});
    double timeout = a.Has("timeout") ? Seconds(a, "timeout") : 10.0;
    // Driver seconds are frames of the fixed frame time, so a paused game cannot hang a script.
    int limit = FramesFor(timeout, m_frameTime);
    std::string why;
    // Checks before the first step and again after each one, so a limit of 4 frames allows 5
    // checks and a timeout of 0 checks exactly once.
    for (int i = 0;; ++i) {
        try {
            auto miss = Evaluate(*this, c);
            if (!miss) return Clock();
            why = *miss;
        } catch (const DriverError& e) {
            why = e.what();  // the object may not exist yet
        }
        // Tested after the check, so a condition that comes true on the frame the game finishes
        // still succeeds. The last reason stays in why for the error.
        if (i >= limit || m_finished) break;
        Step(1);
    }
    // With a timeout of 0 no frame was waited for, so the timeout message is used even if the game
    // has finished.
    if (m_finished && limit > 0) throw DriverError("the game quit while waiting: " + why);
    throw DriverError(fmt::format("timed out after {:g} s: {}", timeout, why));
}

json Driver::CmdGet(const DriverArgs& a) {
    a.Only({"path", "component", "prop", "field"});
    std::string path = a.String("path");
    auto prop = a.OptString("prop");
    auto field = a.OptString("field");
    auto component = a.OptString("component");
    if (prop.has_value() == field.has_value()) throw DriverError("needs one of \"prop\" and \"field\"");
    if (prop && component) throw DriverError("\"component\" goes with \"field\", not \"prop\"");
    if (prop && !HasProp(*prop)) throw DriverError("unknown prop \"" + *prop + "\"");
    if (component) ComponentType(*component);
    PathTarget t = Resolve(path);
    return prop ? ReadProp(*t.object, *prop) : ReadField(t, component, *field);
}

json Driver::CmdCall(const DriverArgs& a) {
    a.Only({"path", "component", "method", "arg"});
    std::string path = a.String("path");
    std::string method = a.String("method");
    auto component = a.OptString("component");
    if (component) ComponentType(*component);
    PathTarget t = Resolve(path);
    // Null means no arg was given, while a JSON null argument still arrives as a pointer to it.
    // The pointer refers into the command itself, because Value returns a reference.
    const json* arg = a.Has("arg") ? &a.Value("arg") : nullptr;
    return CallOperation(t, component, method, arg, [this](std::string_view p) { return Resolve(p); });
}

json Driver::CmdState(const DriverArgs& a) {
    a.Only({});
    return State();
}

json Driver::CmdLog(const DriverArgs& a) {
    a.Only({});
    return TakeLog();
}

json Driver::CmdStore(const DriverArgs& a) {
    a.Only({});
    if (!m_store) throw DriverError("no save store");
    json out = json::object();
    for (auto& e : m_store->All()) {
        if (e.IsInt())
            out[e.key] = std::get<int>(e.value);
        else
            out[e.key] = std::get<std::string>(e.value);
    }
    return out;
}

json Driver::CmdStoreSet(const DriverArgs& a) {
    a.Only({"key", "int", "string"});
    if (!m_store) throw DriverError("no save store");
    std::string key = a.String("key");
    if (key.empty()) throw DriverError("\"key\" must not be empty");
    if (a.Has("int") == a.Has("string")) throw DriverError("needs one of \"int\" and \"string\"");
    if (a.Has("int"))
        m_store->SetInt(key, int(a.Int("int", INT32_MIN, INT32_MAX)));
    else
        m_store->SetString(key, a.String("string"));
    m_store->Commit();
    // Commit's outcome is read from Dirty: still dirty means the write failed. The new value stays
    // in memory even though the command answers with an error.
    if (m_store->Dirty())
        throw DriverError("\"" + key + "\" is set in memory, but the save file could not be written");
    return nullptr;
}

json Driver::CmdExpect(const DriverArgs& a) {
    Condition c = ParseCondition(a, {});
    // Checks once, now, without stepping. Unlike in CmdUntil, a value that cannot be read fails
    // the command at once, because the error from Evaluate is not caught.
    if (auto miss = Evaluate(*this, c)) throw DriverError(*miss);
    return nullptr;
}

json Driver::CmdQuit(const DriverArgs& a) {
    a.Only({});
    m_finished = true;
    return nullptr;
}

}  // namespace loo
