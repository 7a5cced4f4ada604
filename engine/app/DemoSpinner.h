#pragma once
// Turns its object about z: the demo scene's proof that frames, fields and operations work.
#include "engine/core/Bind.h"

namespace loo {

class DemoSpinner : public Behaviour {
    LOO_COMPONENT(DemoSpinner, Behaviour)
public:
    static void Bind(TypeBuilder<DemoSpinner>& b);

    float speed = 90;  // degrees per second of game time; negative turns clockwise
    int turns = 0;     // whole turns made, either way

    void Start() override;
    void Update() override;
    void Reverse() { speed = -speed; }

private:
    float m_angle = 0;
    float m_travelled = 0;  // degrees turned, either way
};

}  // namespace loo
