#pragma once
// A character that wanders inside a rectangular zone, turns and jumps at random
// intervals (loo::Random), and chases its target while the target is in the zone.
#include <limits>

#include "actors/BaseMovement.h"
#include "engine/core/Bind.h"

namespace loo {

class BoxCollider2D;

class NPCMovement : public BaseMovement {
    LOO_COMPONENT(NPCMovement, BaseMovement)
public:
    static void Bind(TypeBuilder<NPCMovement>& b);

    Vec2 m_JumpTimeGap{6, 20};  // seconds between random jumps (min, max)
    Vec2 m_TurnTimeGap{6, 20};  // seconds between random changes of wandering speed
    Vec2 m_IdleSpeedXRange{-1, 1};
    float m_AimTargetDistance = 0.5f;
    Ref<BoxCollider2D> m_MovementZone;  // read once, then switched off
    TransformRef m_Target;
    bool m_Idling = true;
    Bounds2D m_Zone;
    float m_NextJumpTime = std::numeric_limits<float>::max();
    float m_NextTurnTime = std::numeric_limits<float>::max();
    float m_IdleSpeedX = 0;
    float m_AimTargetMuti = 1;
    Vec3 InitPos;
    bool stopMove = false;

    void Turn();
    void StopMove();
    void BackToInitPos();
    // The input the physics step gives Move (exposed for tests and the driver).
    float ChaseInput() const;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

private:
    bool InZone(Vec3 p) const;
    bool m_hasZone = false;  // the zone was read at creation
};

// Pushes a fixed direction into the UnitMovement on its object every frame.
class UnitMovement;
class NPCMove : public Behaviour {
    LOO_COMPONENT(NPCMove, Behaviour)
public:
    static void Bind(TypeBuilder<NPCMove>& b);

    Ref<UnitMovement> movement;  // found on first use
    int moveDirection = 0;

    UnitMovement* Movement();
    void SetMovement(UnitMovement* m);
    void StopMove() { moveDirection = 0; }

    void Update() override;
};

}  // namespace loo
