#pragma once
// Walking and jumping on a 2D rigid body: the horizontal speed is set straight
// from the input, the vertical speed is clamped, gravity is light while rising
// and heavy while falling, and jumps are counted and refilled by a two-ray
// ground test. It reads no input itself: drivers call Move and Jump.
//
// The object needs a Rigidbody2D (dynamic) and a collider; the art faces left
// at scale +1, so facing right is local scale (-1, 1, 1).
#include <array>
#include <limits>

#include "engine/core/Bind.h"
#include "engine/core/WiredEvent.h"
#include "engine/physics/PhysicsTypes.h"

namespace loo {

class Rigidbody2D;

class BaseMovement : public Behaviour {
    LOO_COMPONENT(BaseMovement, Behaviour)
public:
    static void Bind(TypeBuilder<BaseMovement>& b);

    // Height above the pivot at which the ground rays start (they are 1 unit long).
    static constexpr float GROUND_CHECK_GAP = 0.5f;
    static constexpr float GROUND_CHECK_LENGTH = 1.0f;
    // Bound on the vertical speed, both ways.
    static constexpr float MAX_DROP_SPEED = 24;
    // The counter is not refilled this soon after a take-off, while the rays still touch.
    static constexpr float JUMP_REFILL_GUARD = 0.1f;

    bool canControl = true;
    float m_MoveSpeed = 8;
    float m_JumpSpeed = 18;
    int m_JumpCount = 1;
    float m_GravityScaleU = 6;
    float m_GravityScaleD = 12;
    float m_GroundCheckWidth = 0.35f;
    VoidEvent m_OnJump;
    BoolEvent m_Moving;  // every frame: walking on the ground
    VoidEvent m_OnSuccess;
    VoidEvent m_OnFailed;
    Ref<Rigidbody2D> m_Rig;  // found on first use

    // Reused by every ground ray: the step allocates nothing.
    std::array<RaycastHit2D, 2> GroundCheckHits{};
    float m_AimSpeed = 0;
    bool m_IsGrounded = true;
    int m_CurrentJumpCount = 0;
    float m_LastJumpTime = std::numeric_limits<float>::lowest();

    bool CanControl() const { return canControl; }
    void SetCanControl(bool on) { canControl = on; }
    // The rigid body on this object; nullptr (logged once) when there is none.
    Rigidbody2D* Rig();
    void SetRig(Rigidbody2D* rb);
    bool IsGrounded() const { return m_IsGrounded; }
    void SetIsGrounded(bool on) { m_IsGrounded = on; }
    float AimSpeed() const { return m_AimSpeed; }
    void SetAimSpeed(float v) { m_AimSpeed = v; }
    float MoveSpeed() const { return m_MoveSpeed; }
    void SetMoveSpeed(float v) { m_MoveSpeed = v; }
    // The body's vertical velocity (0 without a body).
    float SpeedY() const;

    // -1 full speed left, +1 full speed right, 0 stop (clamped; mirrored in
    // levels that swap left and right; only in the Game state).
    void Move(float speedR);
    // Ignored without ground for the first jump, or when the count is used up.
    void Jump();
    void SwitchGravityScale(bool isU);
    // One ray from `from` straight down: ground unless it meets only our own collider.
    bool GroundCheck(Vec2 from);
    void Success();
    void Failed();

    void Update() override;
    void FixedUpdate() override;

protected:
    // Game time as the classic engines report it: the step's time inside a physics step.
    double Now() const;

private:
    bool m_reportedNoBody = false;
};

}  // namespace loo
