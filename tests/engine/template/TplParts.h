#pragma once
// Component types for the template tests: a switch with every kind of field and
// event, a lamp that counts calls and records its lifecycle.
#include <string>
#include <vector>

#include "engine/core/Bind.h"
#include "engine/core/WiredEvent.h"
#include "engine/core/World.h"

enum class ETplMode { Off = 0, Blink = 1, Steady = 2 };
LOO_ENUM(ETplMode, {"Off", 0}, {"Blink", 1}, {"Steady", 2})

namespace loo::test {

// "tag.Awake", "tag.OnDestroy"... in call order.
extern std::vector<std::string> g_life;

struct SoundTag {
    static constexpr const char* kind = "sound";
};

class TplLamp : public Behaviour {
    LOO_COMPONENT(TplLamp, Behaviour)
public:
    static void Bind(TypeBuilder<TplLamp>& b);
    std::string tag = "lamp";
    Ref<GameObject> peer;
    int hits = 0;
    bool lit = false;
    int total = 0;
    bool peerSeenInAwake = false;

    void Hit() { ++hits; }
    void Set(bool on) { lit = on; }
    void Add(int n) { total += n; }
    void Awake() override {
        peerSeenInAwake = peer.Get() != nullptr;
        g_life.push_back(tag + ".Awake");
    }
    void OnEnable() override { g_life.push_back(tag + ".OnEnable"); }
    void OnDisable() override { g_life.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_life.push_back(tag + ".OnDestroy"); }
};

class TplSwitch : public Behaviour {
    LOO_COMPONENT(TplSwitch, Behaviour)
public:
    static void Bind(TypeBuilder<TplSwitch>& b);
    int count = 0;
    float delay = 0;
    std::string label;
    Color tint;
    ETplMode mode = ETplMode::Off;
    Vec3 offset;
    Ref<GameObject> target;
    TransformRef anchor;
    Ref<TplLamp> lamp;
    std::vector<Ref<TplLamp>> lamps;
    AssetRef<SoundTag> sound;
    VoidEvent onPress;
    BoolEvent onToggle;
    int presses = 0;  // run-time state

    void Press() {
        ++presses;
        onPress.Invoke();
        onToggle.Invoke(true);
    }
};

// Stands for the abstract bases of the game (triggers, conditions).
class TplBase : public Behaviour {
    LOO_COMPONENT(TplBase, Behaviour)
public:
    virtual bool Verify() = 0;
};

}  // namespace loo::test
