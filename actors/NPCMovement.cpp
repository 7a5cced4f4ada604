/*
 * Steers a BaseMovement without player input. Update runs the random timers for jumps and turns
 * and corrects a stray NPC, while FixedUpdate decides between wandering and chasing, hands the
 * result to Move and lets the base class apply it. NPCMove is a separate, simpler driver that
 * feeds a constant direction to a UnitMovement.
 */
#include "actors/NPCMovement.h"

#include "actors/UnitMovement.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace loo {

void NPCMovement::Bind(TypeBuilder<NPCMovement>& b) {
    b.field("m_JumpTimeGap", &NPCMovement::m_JumpTimeGap)
        .field("m_TurnTimeGap", &NPCMovement::m_TurnTimeGap)
        .field("m_IdleSpeedXRange", &NPCMovement::m_IdleSpeedXRange)
        .field("m_AimTargetDistance", &NPCMovement::m_AimTargetDistance)
        .field("m_MovementZone", &NPCMovement::m_MovementZone)
        .field("m_Target", &NPCMovement::m_Target)
        .state("m_Idling", &NPCMovement::m_Idling)
        .state("m_NextJumpTime", &NPCMovement::m_NextJumpTime)
        .state("m_NextTurnTime", &NPCMovement::m_NextTurnTime)
        .state("m_IdleSpeedX", &NPCMovement::m_IdleSpeedX)
        .state("m_AimTargetMuti", &NPCMovement::m_AimTargetMuti)
        .state("InitPos", &NPCMovement::InitPos)
        .state("stopMove", &NPCMovement::stopMove)
        .op("Turn", &NPCMovement::Turn)
        .op("StopMove", &NPCMovement::StopMove)
        .op("BackToInitPos", &NPCMovement::BackToInitPos);
}

LOO_REGISTER(NPCMovement)

void NPCMovement::Awake() {
    if (BoxCollider2D* zone = m_MovementZone.Get()) {
        // The zone is only a shape: it never collides.
        zone->SetEnabled(true);
        // Taken once while the collider is switched on; m_Zone is a copy, so moving the zone
        // object later has no effect.
        m_Zone = zone->bounds();
        zone->SetEnabled(false);
        m_hasZone = true;
    } else {
        Log::Warn("{}: NPCMovement has no movement zone; it only wanders", name());
    }
    InitPos = transform()->position();
    const float now = float(Now());
    // With the gap (6, 20) and a start at 3 s, the first jump falls between 9 and 23 s.
    m_NextJumpTime = now + Random::Range(m_JumpTimeGap.x, m_JumpTimeGap.y);
    m_NextTurnTime = now + Random::Range(m_TurnTimeGap.x, m_TurnTimeGap.y);
}

bool NPCMovement::InZone(Vec3 p) const {
    // Without a zone no point is inside, so a target is never chased.
    return m_hasZone && m_Zone.Contains(p.xy());
}

void NPCMovement::Turn() {
    m_IdleSpeedX = Random::Range(m_IdleSpeedXRange.x, m_IdleSpeedXRange.y);
    // Picks the side of the target to stand on in a chase, so a turn matters then as well as while
    // wandering.
    m_AimTargetMuti = Random::Value() > 0.5f ? 1.0f : -1.0f;
}

void NPCMovement::StopMove() {
    // canControl stops Move and Jump, and stopMove ends both update methods early. m_MoveSpeed is
    // overwritten, so to start the NPC again a caller must restore all three.
    canControl = false;
    stopMove = true;
    m_AimSpeed = 0;
    m_MoveSpeed = 0;
}

void NPCMovement::BackToInitPos() {
    transform()->SetPosition(InitPos);
}

float NPCMovement::ChaseInput() const {
    Transform* target = m_Target.Get();
    if (!target || m_Idling) return m_IdleSpeedX;
    // The input reaches 0 half a unit beside the target, not on it. With the target at 5, the NPC
    // at 3 and side -1 it is 5 - 3 - 0.5 = 1.5, which Move clamps to full speed; at 4.5 it is 0.
    return target->position().x - transform()->position().x + m_AimTargetDistance * m_AimTargetMuti;
}

void NPCMovement::Update() {
    if (stopMove) return;
    const float now = float(Now());
    if (now > m_NextJumpTime) {
        m_NextJumpTime = now + Random::Range(m_JumpTimeGap.x, m_JumpTimeGap.y);
        Jump();
    }
    // Runs before the zone check, so outside the zone the way back replaces the fresh random
    // speed.
    if (now > m_NextTurnTime) {
        m_NextTurnTime = now + Random::Range(m_TurnTimeGap.x, m_TurnTimeGap.y);
        Turn();
    }
    // A stray NPC heads back to the middle of its zone.
    if (m_hasZone && !InZone(transform()->position()))
        m_IdleSpeedX = m_Zone.center().x - transform()->position().x;
    BaseMovement::Update();
}

void NPCMovement::FixedUpdate() {
    if (stopMove) return;
    Transform* target = m_Target.Get();
    // Has to be settled before ChaseInput reads it. What counts is whether the target is in the
    // zone, not the NPC.
    m_Idling = !(target && InZone(target->position()));
    Move(ChaseInput());
    // Called after Move, so the new speed reaches the body in this same step.
    BaseMovement::FixedUpdate();
}

void NPCMove::Bind(TypeBuilder<NPCMove>& b) {
    b.field("movement", &NPCMove::movement)
        .field("moveDirection", &NPCMove::moveDirection)
        .op("StopMove", &NPCMove::StopMove);
}

LOO_REGISTER(NPCMove)

UnitMovement* NPCMove::Movement() {
    if (!movement) movement = GetComponent<UnitMovement>();
    return movement.Get();
}

void NPCMove::SetMovement(UnitMovement* m) {
    movement = m;
}

void NPCMove::Update() {
    // A direction of 0 is passed on too, which is how StopMove takes effect.
    if (UnitMovement* m = Movement()) m->Move(float(moveDirection));
}

}  // namespace loo
