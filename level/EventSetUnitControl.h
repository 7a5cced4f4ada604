#pragma once
// Takes control away from the player's unit or gives it back, by switching its
// movement and animation components. Applies `mEnable` when it first becomes active.
#include "actors/BaseMovement.h"
#include "actors/UnitAnimation.h"
#include "engine/core/Bind.h"

namespace loo {

class EventSetUnitControl : public Behaviour {
    LOO_COMPONENT(EventSetUnitControl, Behaviour)
public:
    static void Bind(TypeBuilder<EventSetUnitControl>& b);

    bool mEnable = true;

    // The unit's components, looked up on first use and cached.
    BaseMovement* Movent();
    UnitAnimation* Animation2();

    void Movment(bool enable);
    void EnableMovment();
    void DisableMovement();
    void Animation(bool enable);
    void EnableAnimation();
    void DisableAnimation();

    // On the first activation, before any physics step of the level runs.
    void OnEnable() override;

private:
    Ref<BaseMovement> movent;
    Ref<UnitAnimation> animation;
    bool m_applied = false;
};

}  // namespace loo
