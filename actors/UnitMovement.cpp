#include "actors/UnitMovement.h"

#include "engine/app/DesktopSettings.h"
#include "engine/input/Input.h"

namespace loo {

void UnitMovement::Bind(TypeBuilder<UnitMovement>& b) {
    b.field("isNpc", &UnitMovement::isNpc)
        .field("m_Left0", &UnitMovement::m_Left0)
        .field("m_Left1", &UnitMovement::m_Left1)
        .field("m_Right0", &UnitMovement::m_Right0)
        .field("m_Right1", &UnitMovement::m_Right1)
        .field("m_Jump0", &UnitMovement::m_Jump0)
        .field("m_Jump1", &UnitMovement::m_Jump1)
        .field("m_Jump2", &UnitMovement::m_Jump2)
        .field("m_Jump3", &UnitMovement::m_Jump3)
        .state("prevLTime", &UnitMovement::prevLTime)
        .state("prevRTime", &UnitMovement::prevRTime);
}

LOO_REGISTER(UnitMovement)

namespace {

// A stick pushed this far counts as a held direction key.
constexpr float kPadThreshold = 0.5f;

}  // namespace

void UnitMovement::ApplyKeyBindings() {
    m_keysRevision = DesktopSettings::Revision();
    if (!DesktopSettings::Enabled()) return;
    const auto& keys = DesktopSettings::Current().keys;
    auto slot = [&](const char* action, size_t i) -> std::string {
        auto it = keys.find(action);
        return it != keys.end() && i < it->second.size() ? it->second[i] : std::string();
    };
    m_Left0 = slot("Left", 0);
    m_Left1 = slot("Left", 1);
    m_Right0 = slot("Right", 0);
    m_Right1 = slot("Right", 1);
    m_Jump0 = slot("Jump", 0);
    m_Jump1 = slot("Jump", 1);
    m_Jump2 = slot("Jump", 2);
    m_Jump3 = slot("Jump", 3);
}

void UnitMovement::Update() {
    if (!isNpc && m_keysRevision != DesktopSettings::Revision()) ApplyKeyBindings();
    if (!isNpc) KeyboardControl();
    BaseMovement::Update();
}

// The desktop build is the product, so the keys (and the gamepad) always drive
// the unit, next to the play panel's buttons, level events and the driver. So
// that they do not fight, the keys call Move while they ask for a direction and
// once more when they stop asking, not every frame with 0.
void UnitMovement::KeyboardControl() {
    const float now = float(Now());
    const float pad = Input::GamepadHorizontal();
    float direction = 0;

    if (Input::GetKey(m_Left0) || Input::GetKey(m_Left1) || pad <= -kPadThreshold) {
        if (prevLTime < 0) prevLTime = now;
        // Compared with the right group's time of the previous frame.
        direction = prevLTime > prevRTime ? -1.0f : 0.0f;
    } else {
        prevLTime = -1;
        direction = 0;
    }
    if (Input::GetKey(m_Right0) || Input::GetKey(m_Right1) || pad >= kPadThreshold) {
        if (prevRTime < 0) prevRTime = now;
        if (prevRTime > prevLTime) direction = 1;
    } else {
        prevRTime = -1;
    }
    if (direction != 0 || m_keyDirection != 0) Move(direction);
    m_keyDirection = direction;

    if (Input::GetKeyDown(m_Jump0) || Input::GetKeyDown(m_Jump1) || Input::GetKeyDown(m_Jump2) ||
        Input::GetKeyDown(m_Jump3) || Input::GetMouseButtonDown(kMouseRight) ||
        Input::GetPadButtonDown(PadButton::Jump))
        Jump();
    // Letting go early cuts the jump short.
    if (Input::GetKeyUp(m_Jump0) || Input::GetKeyUp(m_Jump1) || Input::GetKeyUp(m_Jump2) ||
        Input::GetKeyUp(m_Jump3) || Input::GetMouseButtonUp(kMouseRight) ||
        Input::GetPadButtonUp(PadButton::Jump))
        SwitchGravityScale(false);
}

}  // namespace loo
