#pragma once
// The player's unit: the movement plus keyboard, mouse and gamepad control.
// Touch control comes from the play panel's buttons (ButtonPress, ButtonDown).
#include <string>

#include "actors/BaseMovement.h"

namespace loo {

class UnitMovement : public BaseMovement {
    LOO_COMPONENT(UnitMovement, BaseMovement)
public:
    static void Bind(TypeBuilder<UnitMovement>& b);

    bool isNpc = false;  // driven by other code: no keyboard, no "AttackID"
    // Engine key names (engine/input).
    std::string m_Left0 = "Left";
    std::string m_Left1 = "A";
    std::string m_Right0 = "Right";
    std::string m_Right1 = "D";
    std::string m_Jump0 = "P";
    std::string m_Jump1 = "Space";
    std::string m_Jump2 = "W";
    std::string m_Jump3 = "Up";
    // When each key group was first seen held; -1 while it is not held.
    float prevLTime = -1;
    float prevRTime = -1;
    // Takes the player's key bindings (desktop settings) when they exist.
    void ApplyKeyBindings();

    void Update() override;

private:
    unsigned m_keysRevision = 0;
    void KeyboardControl();
    float m_keyDirection = 0;  // what the keys asked for last frame
};

}  // namespace loo
