#pragma once
// The data of an animation state machine, read from a JSON asset under
// assets/Anim/ ("Anim/Unit" -> assets/Anim/Unit.json):
//
//   { "parameters": [ {"name": "Moving", "type": "bool"},
//                     {"name": "SpeedY", "type": "float", "default": 0},
//                     {"name": "Hit", "type": "trigger"} ],
//     "defaultState": "Idle",
//     "states": [ { "name": "Idle",
//                   "frames": ["Art/Unit/Idle0", "Art/Unit/Idle1"], "fps": 4, "loop": true,
//                   "curves": { "scale": [[0, 1, 1], [0.5, 1.03, 0.97], [1, 1, 1]] } } ],
//     "transitions": [ { "from": "Idle", "to": "Walk",
//                        "conditions": [ {"param": "Moving", "op": "true"} ] } ] }
//
// Conditions: "true"/"false" (bools), "greater"/"less" (floats and ints, with
// "value"), "equals"/"notEquals" (ints and floats, with "value"), "set" (triggers,
// consumed when the transition is taken). "from": "Any" checks from every state.
// A transition may wait for the state to play through: "exitTime" (a fraction of
// the state's length, 1 = one full play). Curves are keys of [time, values...]:
// "scale" [t, x, y] multiplies the rest scale, "position" [t, x, y] adds to the
// rest position, "rotation" [t, degrees] adds to the rest angle; values between
// keys are linear, the last key's time is the curve's length.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Codec.h"
#include "engine/math/Vec.h"

namespace loo {

enum class AnimParamType { Bool, Float, Int, Trigger };

struct AnimParamDef {
    std::string name;
    AnimParamType type = AnimParamType::Bool;
    float defaultValue = 0;  // bools and triggers: nonzero is true
};

struct AnimCurveKey {
    float time = 0;
    float v[2] = {0, 0};
};

struct AnimCurve {
    std::vector<AnimCurveKey> keys;  // sorted by time
    bool empty() const { return keys.empty(); }
    float length() const { return keys.empty() ? 0 : keys.back().time; }
    // Linear between keys, held before the first and after the last.
    void Sample(float t, float out[2]) const;
};

struct AnimStateDef {
    std::string name;
    std::vector<std::string> frames;  // sprite names; empty: the sprite is left alone
    float fps = 8;
    bool loop = true;
    float speed = 1;
    AnimCurve scale, position, rotation;
    // Seconds of one play: the flipbook's or the longest curve's (whichever is longer).
    float length() const;
};

enum class AnimCondOp { True, False, Greater, Less, Equals, NotEquals, Set };

struct AnimCondition {
    int param = -1;  // index into parameters
    AnimCondOp op = AnimCondOp::True;
    float value = 0;
};

struct AnimTransitionDef {
    int from = -1;  // -1: any state
    int to = 0;
    std::vector<AnimCondition> conditions;
    std::optional<float> exitTime;     // fraction of the source state's length
    bool canTransitionToSelf = false;  // for "Any" transitions
};

struct AnimController {
    std::string name;
    std::vector<AnimParamDef> parameters;
    std::vector<AnimStateDef> states;
    std::vector<AnimTransitionDef> transitions;
    int defaultState = 0;
    bool animatesTransform = false;  // some state has curves

    int FindParam(const std::string& n) const;
    int FindState(const std::string& n) const;

    // Parses the JSON form above; nullopt with a message naming the fault.
    static std::optional<AnimController> Parse(const json& j, std::string* err);
    // Loads "Anim/Unit" from the asset roots, cached by path; nullptr (logged) when
    // the file is missing or does not parse.
    static std::shared_ptr<const AnimController> Load(const std::string& path);
    static void ClearCache();
};

struct AnimControllerAsset {
    static constexpr const char* kind = "anim";
};
using AnimControllerRef = AssetRef<AnimControllerAsset>;

}  // namespace loo
