/*
 * Turns JSON assets into animation state machine data and samples their curves. Load resolves a
 * path to a file, parses the JSON and passes it to Parse, which checks it and replaces state and
 * parameter names with indexes. The small readers throw ParseError with the place of the fault,
 * and Parse turns that into an empty result plus a message, which Load logs. Load's results,
 * failures included, stay in one cache shared by the whole process until ClearCache empties it.
 */
#include "engine/anim/AnimController.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>

#include "engine/core/Log.h"
#include "engine/template/AssetKinds.h"
#include "engine/template/Template.h"

namespace loo {

namespace {

// An empty result means there is no usable file; both the reference check below and Load rely on
// that.
std::string FileOf(const std::string& path) {
    return Templates::AssetFile(path, ".json");  // refuses paths that climb out of the roots
}

// Templates and the lint ask whether an "anim" reference names a controller.
const bool kRegistered = [] {
    // Runs during static initialisation, since the constant takes its value from this lambda. The
    // check only asks whether a file is found; it does not parse it, so an accepted reference can
    // still fail to load.
    AssetKinds::Register(AnimControllerAsset::kind, [](const std::string& p) { return !FileOf(p).empty(); });
    return true;
}();

// A local static is built on first use, so it does not depend on the initialisation order of other
// files. A null entry records a path that failed to load.
std::map<std::string, std::shared_ptr<const AnimController>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AnimController>> cache;
    return cache;
}

// Thrown by the readers below and caught in Parse, so it does not reach Parse's callers.
struct ParseError {
    std::string what;
};

float Number(const json& j, const std::string& where) {
    if (!j.is_number()) throw ParseError{where + ": expected a number"};
    return j.get<float>();
}

// The values argument is how many numbers follow the time: 2 for scale and position, 1 for
// rotation. With 2, a key such as [0.5, 1.03, 0.97] passes and [0.5, 1.03] is refused. With 1,
// v[1] keeps its 0.
AnimCurve ReadCurve(const json& j, int values, const std::string& where) {
    AnimCurve c;
    if (!j.is_array()) throw ParseError{where + ": expected a list of keys"};
    for (size_t i = 0; i < j.size(); ++i) {
        const json& k = j[i];
        std::string at = where + "[" + std::to_string(i) + "]";
        if (!k.is_array() || int(k.size()) != 1 + values)
            throw ParseError{at + ": expected [time" + (values == 2 ? ", x, y]" : ", value]")};
        AnimCurveKey key;
        key.time = Number(k[0], at);
        for (int v = 0; v < values; ++v) key.v[v] = Number(k[size_t(v) + 1], at);
        // Sample relies on this order. Equal times are allowed and make a jump: with two keys at
        // 0.5, Sample gives the first one's value at 0.5 and moves on from the second's just
        // after.
        if (!c.keys.empty() && key.time < c.keys.back().time)
            throw ParseError{at + ": keys must be in time order"};
        c.keys.push_back(key);
    }
    return c;
}

AnimParamType ParamType(const std::string& s, const std::string& where) {
    if (s == "bool") return AnimParamType::Bool;
    if (s == "float") return AnimParamType::Float;
    if (s == "int") return AnimParamType::Int;
    if (s == "trigger") return AnimParamType::Trigger;
    throw ParseError{where + ": type must be bool, float, int or trigger"};
}

// Checks the operator against the parameter's type, so that "greater" on a bool fails at load with
// a message instead of yielding a condition that makes no sense.
AnimCondOp CondOp(const std::string& s, AnimParamType t, const std::string& where) {
    auto need = [&](bool ok, const char* what) {
        if (!ok) throw ParseError{where + ": \"" + s + "\" needs " + what};
    };
    const bool numeric = t == AnimParamType::Float || t == AnimParamType::Int;
    if (s == "true" || s == "false") {
        need(t == AnimParamType::Bool, "a bool parameter");
        return s == "true" ? AnimCondOp::True : AnimCondOp::False;
    }
    if (s == "greater" || s == "less") {
        need(numeric, "a float or int parameter");
        return s == "greater" ? AnimCondOp::Greater : AnimCondOp::Less;
    }
    if (s == "equals" || s == "notEquals") {
        need(numeric, "a float or int parameter");
        return s == "equals" ? AnimCondOp::Equals : AnimCondOp::NotEquals;
    }
    if (s == "set") {
        need(t == AnimParamType::Trigger, "a trigger parameter");
        return AnimCondOp::Set;
    }
    throw ParseError{where + ": unknown condition \"" + s + "\""};
}

// A list element that is not an object fails here too: contains is then false, and j[key] is not
// evaluated.
std::string Str(const json& j, const char* key, const std::string& where) {
    if (!j.contains(key) || !j[key].is_string())
        throw ParseError{where + ": \"" + key + "\" must be a string"};
    return j[key].get<std::string>();
}

}  // namespace

// An empty curve leaves out untouched, so the caller must fill it with a default first. Both
// values are written even for a rotation curve, so out needs room for two.
void AnimCurve::Sample(float t, float out[2]) const {
    if (keys.empty()) return;
    if (t <= keys.front().time) {
        out[0] = keys.front().v[0];
        out[1] = keys.front().v[1];
        return;
    }
    for (size_t i = 1; i < keys.size(); ++i) {
        const AnimCurveKey& a = keys[i - 1];
        const AnimCurveKey& b = keys[i];
        if (t <= b.time) {
            float span = b.time - a.time;
            // Times up to a.time have already returned, so t lies between the two keys. With keys
            // 1 at time 0 and 1.03 at 0.5, t = 0.25 gives f = 0.5 and the value 1.015.
            float f = span > 0 ? (t - a.time) / span : 1.0f;
            out[0] = a.v[0] + (b.v[0] - a.v[0]) * f;
            out[1] = a.v[1] + (b.v[1] - a.v[1]) * f;
            return;
        }
    }
    out[0] = keys.back().v[0];
    out[1] = keys.back().v[1];
}

float AnimStateDef::length() const {
    // Six frames at 8 fps last 0.75 s; a scale curve ending at 1 s would raise the length to 1.
    // The state's speed is not applied here.
    float len = frames.empty() || fps <= 0 ? 0.0f : float(frames.size()) / fps;
    len = std::max({len, scale.length(), position.length(), rotation.length()});
    return len;
}

// Returns the first match, or -1. Parse uses this both to resolve names and, before adding an
// entry, to spot duplicates.
int AnimController::FindParam(const std::string& n) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == n) return int(i);
    return -1;
}

int AnimController::FindState(const std::string& n) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return int(i);
    return -1;
}

// The order of sections matters: parameters and states are read before the default state and
// transitions, which refer to them by name and are stored as indexes. The order of keys in the
// JSON is irrelevant. The first fault ends the parse, and err may be null.
std::optional<AnimController> AnimController::Parse(const json& j, std::string* err) {
    AnimController c;
    try {
        if (!j.is_object()) throw ParseError{"the controller must be a JSON object"};
        if (j.contains("parameters")) {
            const json& ps = j["parameters"];
            if (!ps.is_array()) throw ParseError{"parameters: expected a list"};
            for (size_t i = 0; i < ps.size(); ++i) {
                std::string at = "parameters[" + std::to_string(i) + "]";
                AnimParamDef p;
                p.name = Str(ps[i], "name", at);
                p.type = ParamType(Str(ps[i], "type", at), at);
                if (ps[i].contains("default")) {
                    const json& d = ps[i]["default"];
                    // Defaults are stored as floats whatever the type: true becomes 1 and false 0.
                    p.defaultValue =
                        d.is_boolean() ? (d.get<bool>() ? 1.0f : 0.0f) : Number(d, at + ".default");
                }
                // Lookups return the first match, so a second entry of the same name could never
                // be reached by name.
                if (c.FindParam(p.name) >= 0) throw ParseError{at + ": \"" + p.name + "\" is named twice"};
                c.parameters.push_back(std::move(p));
            }
        }
        // At least one state must exist, which keeps the initial defaultState of 0 a valid index
        // when the JSON names none.
        if (!j.contains("states") || !j["states"].is_array() || j["states"].empty())
            throw ParseError{"states: expected a list of at least one state"};
        const json& ss = j["states"];
        for (size_t i = 0; i < ss.size(); ++i) {
            std::string at = "states[" + std::to_string(i) + "]";
            const json& s = ss[i];
            AnimStateDef st;
            st.name = Str(s, "name", at);
            if (c.FindState(st.name) >= 0) throw ParseError{at + ": \"" + st.name + "\" is named twice"};
            if (s.contains("frames")) {
                if (!s["frames"].is_array())
                    throw ParseError{at + ".frames: expected a list of sprite names"};
                for (auto& f : s["frames"]) {
                    if (!f.is_string()) throw ParseError{at + ".frames: expected sprite names"};
                    st.frames.push_back(f.get<std::string>());
                }
            }
            if (s.contains("fps")) st.fps = Number(s["fps"], at + ".fps");
            // Checked even for a state without frames. It keeps the division in length() away from
            // zero.
            if (!(st.fps > 0)) throw ParseError{at + ".fps: must be above 0"};
            if (s.contains("loop")) {
                if (!s["loop"].is_boolean()) throw ParseError{at + ".loop: expected a bool"};
                st.loop = s["loop"].get<bool>();
            }
            if (s.contains("speed")) st.speed = Number(s["speed"], at + ".speed");
            if (s.contains("curves")) {
                const json& cv = s["curves"];
                if (!cv.is_object()) throw ParseError{at + ".curves: expected an object"};
                // An unknown curve name is an error, so a misspelt one does not silently leave the
                // state without its motion.
                for (auto& [k, v] : cv.items()) {
                    if (k == "scale")
                        st.scale = ReadCurve(v, 2, at + ".curves.scale");
                    else if (k == "position")
                        st.position = ReadCurve(v, 2, at + ".curves.position");
                    else if (k == "rotation")
                        st.rotation = ReadCurve(v, 1, at + ".curves.rotation");
                    else
                        throw ParseError{at + ".curves: unknown curve \"" + k + "\""};
                }
            }
            // Set once any state has a curve and not cleared by later states without one.
            if (!st.scale.empty() || !st.position.empty() || !st.rotation.empty()) c.animatesTransform = true;
            c.states.push_back(std::move(st));
        }
        if (j.contains("defaultState")) {
            std::string d = Str(j, "defaultState", "defaultState");
            c.defaultState = c.FindState(d);
            if (c.defaultState < 0) throw ParseError{"defaultState: no state \"" + d + "\""};
        }
        if (j.contains("transitions")) {
            const json& ts = j["transitions"];
            if (!ts.is_array()) throw ParseError{"transitions: expected a list"};
            for (size_t i = 0; i < ts.size(); ++i) {
                std::string at = "transitions[" + std::to_string(i) + "]";
                const json& t = ts[i];
                AnimTransitionDef tr;
                std::string from = Str(t, "from", at);
                // "Any" leaves from at -1. The word is tested before the state lookup, so a state
                // of that name cannot be picked as a source.
                if (from != "Any") {
                    tr.from = c.FindState(from);
                    if (tr.from < 0) throw ParseError{at + ".from: no state \"" + from + "\""};
                }
                std::string to = Str(t, "to", at);
                tr.to = c.FindState(to);
                if (tr.to < 0) throw ParseError{at + ".to: no state \"" + to + "\""};
                if (t.contains("exitTime")) tr.exitTime = Number(t["exitTime"], at + ".exitTime");
                if (t.contains("canTransitionToSelf")) {
                    if (!t["canTransitionToSelf"].is_boolean())
                        throw ParseError{at + ".canTransitionToSelf: expected a bool"};
                    tr.canTransitionToSelf = t["canTransitionToSelf"].get<bool>();
                }
                if (t.contains("conditions")) {
                    if (!t["conditions"].is_array()) throw ParseError{at + ".conditions: expected a list"};
                    for (size_t k = 0; k < t["conditions"].size(); ++k) {
                        const json& cj = t["conditions"][k];
                        std::string cat = at + ".conditions[" + std::to_string(k) + "]";
                        AnimCondition cond;
                        std::string pname = Str(cj, "param", cat);
                        cond.param = c.FindParam(pname);
                        if (cond.param < 0) throw ParseError{cat + ": no parameter \"" + pname + "\""};
                        // The parameter's index was checked just above, so its type can be looked
                        // up.
                        cond.op = CondOp(Str(cj, "op", cat), c.parameters[size_t(cond.param)].type, cat);
                        // Only comparisons need a value; for the other operators one given in the
                        // JSON is ignored and stays 0.
                        if (cond.op == AnimCondOp::Greater || cond.op == AnimCondOp::Less ||
                            cond.op == AnimCondOp::Equals || cond.op == AnimCondOp::NotEquals) {
                            if (!cj.contains("value")) throw ParseError{cat + ": needs a \"value\""};
                            cond.value = Number(cj["value"], cat + ".value");
                        }
                        tr.conditions.push_back(cond);
                    }
                }
                // Tests whether exitTime is present, not its size, so an exitTime of 0 passes
                // without conditions.
                if (tr.conditions.empty() && !tr.exitTime)
                    throw ParseError{at + ": needs conditions or an exitTime (it would fire every frame)"};
                c.transitions.push_back(std::move(tr));
            }
        }
    } catch (const ParseError& e) {
        if (err) *err = e.what;
        return std::nullopt;
    } catch (const json::exception& e) {
        // Errors raised by the JSON library itself end the same way, with the library's own
        // message.
        if (err) *err = e.what();
        return std::nullopt;
    }
    return c;
}

// A path that failed before returns null from the cache without reading or logging again, so a
// repaired file is picked up only after ClearCache.
std::shared_ptr<const AnimController> AnimController::Load(const std::string& path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::shared_ptr<const AnimController> result;
    std::string file = FileOf(path);
    if (file.empty()) {
        Log::Error("anim: no controller \"{}\"", path);
    } else {
        std::ifstream in(file);
        // The false argument turns parse exceptions off: bad syntax, or a stream that could not be
        // opened, gives a discarded value, tested below.
        json j = json::parse(in, nullptr, false);
        std::string err;
        if (j.is_discarded()) {
            Log::Error("anim: {} is not valid JSON", path);
        } else if (auto c = Parse(j, &err)) {
            // Parse leaves the name empty, as it sees only the JSON; the asset path becomes the
            // name.
            c->name = path;
            result = std::make_shared<const AnimController>(std::move(*c));
        } else {
            Log::Error("anim: {}: {}", path, err);
        }
    }
    cache[path] = result;  // a broken file is reported once
    return result;
}

// Controllers already handed out stay alive through their shared pointers; later loads read the
// files again and return new objects.
void AnimController::ClearCache() {
    Cache().clear();
}

}  // namespace loo
