#pragma once
// Animation parameters of an NPC (NPCAnimation) and of the UI-side character
// figures of the menu and backdrops (UIAnimation).
#include <string>

#include "engine/core/Bind.h"

namespace loo {

class Animator;
class NPCMovement;
class SpriteRenderer;

class NPCAnimation : public Behaviour {
    LOO_COMPONENT(NPCAnimation, Behaviour)
public:
    static void Bind(TypeBuilder<NPCAnimation>& b);

    std::string m_MovingKey = "Moving";
    Ref<Animator> m_Ani;             // on this object, found on first use
    Ref<NPCMovement> m_Movement;     // on the nearest parent, found on first use
    Ref<SpriteRenderer> m_Renderer;  // first among the children, found at creation

    void Kill() {}

    void Awake() override;
    void Update() override;
};

enum class EUIAnimationState { Idle = 0, Move = 1, Down = 2, Jump = 3 };

class UIAnimation : public Behaviour {
    LOO_COMPONENT(UIAnimation, Behaviour)
public:
    static void Bind(TypeBuilder<UIAnimation>& b);

    Ref<Animator> m_Ani;  // on this object, found on first use
    TransformRef idlePos;
    TransformRef downPos;
    EUIAnimationState animationState = EUIAnimationState::Idle;
    std::string m_MovingKey = "Moving";
    std::string m_JumpingKey = "Jumping";
    std::string m_SpeedYKey = "SpeedY";
    std::string m_AttackingKey = "AttackID";

    void LateUpdate() override;
};

}  // namespace loo

LOO_ENUM(loo::EUIAnimationState, {"Idle", 0}, {"Move", 1}, {"Down", 2}, {"Jump", 3})
