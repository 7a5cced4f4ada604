#pragma once
// A component with one field or operation of each kind the driver reaches, for the app tests.
#include <string>
#include <vector>

#include "engine/core/Bind.h"
#include "engine/core/World.h"

enum class DriverGizmoMode { Idle = 0, Busy = 1 };
LOO_ENUM(DriverGizmoMode, {"Idle", 0}, {"Busy", 1})

namespace loo::test {

class DriverGizmo : public Behaviour {
    LOO_COMPONENT(DriverGizmo, Behaviour)
public:
    static void Bind(TypeBuilder<DriverGizmo>& b);

    int count = 0;
    float speed = 1.5f;
    std::string label = "g";
    DriverGizmoMode mode = DriverGizmoMode::Idle;
    Vec3 offset{1, 2, 3};
    Ref<GameObject> target;
    Ref<DriverGizmo> peer;
    std::vector<Ref<DriverGizmo>> items;
    int frames = 0;   // run-time state: frames updated
    std::string got;  // what the last operation received

    void Update() override { ++frames; }
    void Bump() { ++count; }
    int Add(int n) { return count += n; }
    float Half(float x) { return x / 2; }
    std::string Greet(std::string who) { return got = "hi " + who; }
    void Flag(bool on) { got = on ? "on" : "off"; }
    void Aim(GameObject* go) { got = go ? go->name() : "null"; }
    void Pair(DriverGizmo* g) { got = g ? g->label : "null"; }
};

// Its only use is to be found by type: "#DriverMarker".
class DriverMarker : public Component {
    LOO_COMPONENT(DriverMarker, Component)
public:
    static void Bind(TypeBuilder<DriverMarker>&) {}
};

}  // namespace loo::test
