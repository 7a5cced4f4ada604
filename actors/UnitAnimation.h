#pragma once
// Feeds the unit's movement into its animation controller and spawns the death
// effect. Lives on the unit's picture child ("Anim"); the movement is on a parent.
#include <string>

#include "actors/ActorAssets.h"
#include "engine/core/Bind.h"

namespace loo {

class Animator;
class UnitMovement;

class UnitAnimation : public Behaviour {
    LOO_COMPONENT(UnitAnimation, Behaviour)
public:
    static void Bind(TypeBuilder<UnitAnimation>& b);

    static constexpr float kDiedEffectLife = 2.0f;

    ActorTemplateRef m_DiedParticleTemplate;  // spawned by Kill
    std::string m_MovingKey = "Moving";
    std::string m_JumpingKey = "Jumping";
    std::string m_SpeedYKey = "SpeedY";
    std::string m_AttackingKey = "AttackID";
    std::string m_GameOverKey = "gameover";
    Ref<Animator> m_Ani;           // on this object, found on first use
    Ref<UnitMovement> m_Movement;  // on this object or a parent, found on first use

    Animator* Ani();
    UnitMovement* Movement();

    // Spawns the death effect at the unit (bound to an event in the scene).
    void Kill();

    void Update() override;
};

}  // namespace loo
