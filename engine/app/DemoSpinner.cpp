#include "engine/app/DemoSpinner.h"

#include <cmath>

#include "engine/core/World.h"

namespace loo {

void DemoSpinner::Bind(TypeBuilder<DemoSpinner>& b) {
    b.field("speed", &DemoSpinner::speed)
        .state("turns", &DemoSpinner::turns)
        .op("Reverse", &DemoSpinner::Reverse);
}

void DemoSpinner::Start() {
    m_angle = transform()->localEulerAngles().z;
}

void DemoSpinner::Update() {
    float step = speed * world().time().deltaTime;
    // Our own angle, not one read back from the rotation: no drift over long runs.
    m_angle = std::fmod(m_angle + step, 360.0f);
    Vec3 e = transform()->localEulerAngles();
    e.z = m_angle;
    transform()->SetLocalEulerAngles(e);
    m_travelled += std::fabs(step);
    turns = int(m_travelled / 360.0f);
}

LOO_REGISTER(DemoSpinner)

}  // namespace loo
