/*
 * Feeds animators from game state by polling every frame. NPCAnimation derives its moving flag
 * from the NPCMovement above it, while UIAnimation works from animationState, which other code or
 * data sets, and also holds the figure at an anchor. References left empty are looked up when
 * first needed.
 */
#include "actors/NPCAnimation.h"

#include <cmath>

#include "actors/NPCMovement.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"

namespace loo {

void NPCAnimation::Bind(TypeBuilder<NPCAnimation>& b) {
    b.field("m_MovingKey", &NPCAnimation::m_MovingKey)
        .field("m_Ani", &NPCAnimation::m_Ani)
        .field("m_Movement", &NPCAnimation::m_Movement)
        .state("m_Renderer", &NPCAnimation::m_Renderer)
        .op("Kill", &NPCAnimation::Kill);
}

LOO_REGISTER(NPCAnimation)

void NPCAnimation::Awake() {
    m_Renderer = gameObject()->GetComponentInChildren<SpriteRenderer>(true);
}

void NPCAnimation::Update() {
    // A lookup that fails is tried again next frame, so the animator or the movement may be added
    // later.
    if (!m_Ani) m_Ani = GetComponent<Animator>();
    if (!m_Movement) m_Movement = gameObject()->GetComponentInParent<NPCMovement>();
    Animator* ani = m_Ani.Get();
    NPCMovement* mv = m_Movement.Get();
    if (!ani || !mv) return;
    // Tests the wanted speed and not the body's velocity, so an NPC held up by a wall still plays
    // its walk.
    ani->SetBool(m_MovingKey, std::fabs(mv->AimSpeed()) > 0.01f);
}

void UIAnimation::Bind(TypeBuilder<UIAnimation>& b) {
    b.field("m_Ani", &UIAnimation::m_Ani)
        .field("idlePos", &UIAnimation::idlePos)
        .field("downPos", &UIAnimation::downPos)
        .field("animationState", &UIAnimation::animationState)
        .field("m_MovingKey", &UIAnimation::m_MovingKey)
        .field("m_JumpingKey", &UIAnimation::m_JumpingKey)
        .field("m_SpeedYKey", &UIAnimation::m_SpeedYKey)
        .field("m_AttackingKey", &UIAnimation::m_AttackingKey);
}

LOO_REGISTER(UIAnimation)

void UIAnimation::LateUpdate() {
    if (!m_Ani) m_Ani = GetComponent<Animator>();
    Animator* ani = m_Ani.Get();
    auto pinTo = [this](const TransformRef& anchor) {
        // Repeated every frame, so the figure follows an anchor that moves; with no anchor it
        // stays where it is.
        if (Transform* a = anchor.Get()) transform()->SetPosition(a->position());
    };
    const EUIAnimationState s = animationState;
    if (s == EUIAnimationState::Idle) pinTo(idlePos);
    if (s == EUIAnimationState::Down) pinTo(downPos);
    if (s == EUIAnimationState::Move || s == EUIAnimationState::Jump) pinTo(idlePos);
    // Comes after the pinning, so a figure without an animator is still placed.
    if (!ani) return;
    // This parameter is a float, written as 1 for Down and 0 for the other states, unlike the two
    // flags below.
    ani->SetFloat(m_AttackingKey, s == EUIAnimationState::Down ? 1.0f : 0.0f);
    ani->SetBool(m_MovingKey, s == EUIAnimationState::Move);
    ani->SetBool(m_JumpingKey, s == EUIAnimationState::Jump);
}

}  // namespace loo
