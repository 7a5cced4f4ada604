/*
 * Update copies the unit's motion and the game's result into animator parameters once a frame, and
 * Kill independently spawns a short-lived death effect. Both reach their partners through Ani and
 * Movement, which cache what they find and search again on the next call while the reference is
 * empty.
 */
#include "actors/UnitAnimation.h"

#include <cmath>

#include "actors/UnitMovement.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/template/Template.h"
#include "engine/tween/Timers.h"
#include "game/GameCtrl.h"

namespace loo {

void UnitAnimation::Bind(TypeBuilder<UnitAnimation>& b) {
    b.field("m_DiedParticleTemplate", &UnitAnimation::m_DiedParticleTemplate)
        .field("m_MovingKey", &UnitAnimation::m_MovingKey)
        .field("m_JumpingKey", &UnitAnimation::m_JumpingKey)
        .field("m_SpeedYKey", &UnitAnimation::m_SpeedYKey)
        .field("m_AttackingKey", &UnitAnimation::m_AttackingKey)
        .field("m_GameOverKey", &UnitAnimation::m_GameOverKey)
        .field("m_Ani", &UnitAnimation::m_Ani)
        .field("m_Movement", &UnitAnimation::m_Movement)
        .op("Kill", &UnitAnimation::Kill);
}

LOO_REGISTER(UnitAnimation)

Animator* UnitAnimation::Ani() {
    if (!m_Ani) m_Ani = GetComponent<Animator>();
    return m_Ani.Get();
}

UnitMovement* UnitAnimation::Movement() {
    if (!m_Movement) m_Movement = gameObject()->GetComponentInParent<UnitMovement>();
    return m_Movement.Get();
}

void UnitAnimation::Update() {
    Animator* ani = Ani();
    UnitMovement* mv = Movement();
    if (!ani || !mv) return;  // partners are part of the unit's build; nothing to feed
    GameCtrl* ctrl = GameCtrl::Instance();
    const float speedY = mv->SpeedY();
    ani->SetBool(m_MovingKey, std::fabs(mv->AimSpeed()) > 0.01f);
    // Being off the ground is not enough: near the top of a jump, with speedY at 0.05 for example,
    // this turns false although the unit is still airborne.
    ani->SetBool(m_JumpingKey, !mv->IsGrounded() && std::fabs(speedY) > 0.1f);
    ani->SetBool(m_GameOverKey, ctrl && ctrl->gameState == EGameState::GameOver && ctrl->gameResult);
    ani->SetFloat(m_SpeedYKey, speedY);
    // Set for the player's unit only. It follows gameResult in any game state, whereas the game
    // over flag above also needs EGameState::GameOver.
    if (!mv->isNpc) ani->SetFloat(m_AttackingKey, ctrl && ctrl->gameResult ? 1.0f : 0.0f);
}

void UnitAnimation::Kill() {
    if (m_DiedParticleTemplate.empty()) return;
    World& w = world();
    Transform* unit = transform();
    // The effect appears at the object that carries the movement; this object's own transform is
    // the fallback when there is none.
    if (UnitMovement* mv = Movement()) unit = mv->transform();
    std::vector<TemplateError> errors;
    GameObject* fx = Templates::Instantiate(w, m_DiedParticleTemplate.path, {}, &errors);
    if (!fx) {
        Log::Error("UnitAnimation: death effect \"{}\" did not load ({} faults)", m_DiedParticleTemplate.path,
                   errors.size());
        return;
    }
    fx->transform()->SetPosition(unit->position());
    fx->transform()->SetRotation(Quat{});
    // A timer, not a routine: the unit's object is switched off at the end of a
    // level, which would stop a routine and leave the effect behind.
    Ref<GameObject> ref = fx;
    // The callback holds a Ref instead of a raw pointer, so an effect already destroyed when the
    // timer fires is skipped.
    Timers::Schedule(w, kDiedEffectLife, [ref] {
        if (GameObject* g = ref.Get()) g->world().Destroy(g);
    });
}

}  // namespace loo
