/*
 * Every hook appends to one list shared by all Probe instances, so the order of calls can be
 * compared across objects.
 */
#pragma once
// A component that records its lifecycle calls, for the core tests.
#include <string>
#include <vector>

#include "engine/core/Bind.h"
#include "engine/core/World.h"

namespace loo::test {

extern std::vector<std::string> g_calls;

class Probe : public Behaviour {
    LOO_COMPONENT(Probe, Behaviour)
public:
    static void Bind(TypeBuilder<Probe>& b);
    // Hooks that run inside AddComponent still see this default.
    std::string tag = "p";
    int counter = 0;
    float speed = 1.5f;
    Ref<GameObject> other;

    void Awake() override { Rec("Awake"); }
    void OnEnable() override { Rec("OnEnable"); }
    void Start() override { Rec("Start"); }
    void Update() override { Rec("Update"); }
    void OnDisable() override { Rec("OnDisable"); }
    void OnDestroy() override { Rec("OnDestroy"); }
    void Bump() { ++counter; }
    void Add(int n) { counter += n; }
    // Reads tag at the moment of the call, so changing it affects later records only.
    void Rec(const char* what) { g_calls.push_back(tag + "." + what); }
};

}  // namespace loo::test
