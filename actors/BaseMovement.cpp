/*
 * Movement is split between requests and the physics step. Move stores the wanted horizontal speed
 * in m_AimSpeed, and FixedUpdate copies it to the body, so a request takes effect at the next
 * step. Jump writes the vertical speed at once, counts the jump and starts the light gravity that
 * FixedUpdate later ends. A derived class that overrides Update or FixedUpdate has to call the
 * versions here, or the speed, ground test and m_Moving event stop.
 */
#include "actors/BaseMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/GameCtrl.h"
#include "services/SoundManager.h"

namespace loo {

void BaseMovement::Bind(TypeBuilder<BaseMovement>& b) {
    b.field("canControl", &BaseMovement::canControl)
        .field("m_MoveSpeed", &BaseMovement::m_MoveSpeed)
        .field("m_JumpSpeed", &BaseMovement::m_JumpSpeed)
        .field("m_JumpCount", &BaseMovement::m_JumpCount)
        .field("m_GravityScaleU", &BaseMovement::m_GravityScaleU)
        .field("m_GravityScaleD", &BaseMovement::m_GravityScaleD)
        .field("m_GroundCheckWidth", &BaseMovement::m_GroundCheckWidth)
        .field("m_OnJump", &BaseMovement::m_OnJump)
        .field("m_Moving", &BaseMovement::m_Moving)
        .field("m_OnSuccess", &BaseMovement::m_OnSuccess)
        .field("m_OnFailed", &BaseMovement::m_OnFailed)
        .field("m_Rig", &BaseMovement::m_Rig)
        .state("m_AimSpeed", &BaseMovement::m_AimSpeed)
        .state("m_IsGrounded", &BaseMovement::m_IsGrounded)
        .state("m_CurrentJumpCount", &BaseMovement::m_CurrentJumpCount)
        .state("m_LastJumpTime", &BaseMovement::m_LastJumpTime)
        .readonly("SpeedY", &BaseMovement::SpeedY)
        .op("Move", &BaseMovement::Move)
        .op("Jump", &BaseMovement::Jump)
        .op("SwitchGravityScale", &BaseMovement::SwitchGravityScale)
        .op("SetCanControl", &BaseMovement::SetCanControl)
        .op("Success", &BaseMovement::Success)
        .op("Failed", &BaseMovement::Failed);
}

LOO_REGISTER(BaseMovement)

namespace {

bool InGame() {
    GameCtrl* ctrl = GameCtrl::Instance();
    return ctrl && ctrl->gameState == EGameState::Game;
}

bool LevelIsContrary() {
    GameCtrl* ctrl = GameCtrl::Instance();
    GameLevel* level = ctrl ? ctrl->curGameLevel.Get() : nullptr;
    return level && level->isContrary;
}

}  // namespace

double BaseMovement::Now() const {
    // Jump can be called from a frame update while FixedUpdate runs inside a step, so the clock is
    // picked by where the caller runs.
    const Time& t = world().time();
    return t.inFixedStep ? t.fixedTime : t.time;
}

Rigidbody2D* BaseMovement::Rig() {
    if (Rigidbody2D* rb = m_Rig.Get()) return rb;
    Rigidbody2D* rb = GetComponent<Rigidbody2D>();
    m_Rig = rb;
    // The flag keeps a missing body from being logged again at every physics step.
    if (!rb && !m_reportedNoBody) {
        m_reportedNoBody = true;
        Log::Error("{}: {} needs a Rigidbody2D on its object", name(), Type().name);
    }
    return rb;
}

void BaseMovement::SetRig(Rigidbody2D* rb) {
    m_Rig = rb;
}

float BaseMovement::SpeedY() const {
    Rigidbody2D* rb = m_Rig.Get();
    // A const getter cannot fill m_Rig, so the body is looked up again on each call until Rig()
    // has stored it, and a missing one is not logged.
    if (!rb) rb = GetComponent<Rigidbody2D>();
    return rb ? rb->velocity().y : 0.0f;
}

void BaseMovement::Move(float speedR) {
    if (LevelIsContrary()) speedR = -speedR;
    // Losing control leaves m_AimSpeed as it was, while leaving the Game state clears it. Code
    // that takes control away and wants a standstill must zero m_AimSpeed too, as
    // NPCMovement::StopMove does.
    if (!canControl) return;
    if (!InGame()) {
        m_AimSpeed = 0;
        return;
    }
    m_AimSpeed = std::clamp(speedR, -1.0f, 1.0f) * m_MoveSpeed;
    // Zero has no direction, so a stopped character keeps the facing it had.
    if (speedR == 0) return;
    // The art faces left at +1. Written only when it changes: a scale change
    // makes the physics world rebuild the collider's shape.
    const Vec3 facing = speedR > 0 ? Vec3{-1, 1, 1} : Vec3{1, 1, 1};
    if (transform()->localScale() != facing) transform()->SetLocalScale(facing);
}

void BaseMovement::Jump() {
    if (!InGame() || !canControl) return;
    if (!m_IsGrounded && m_CurrentJumpCount == 0) return;  // the first jump needs ground
    // With m_JumpCount 2, a ground jump makes the counter 1, one more in the air makes it 2, and a
    // third is refused here. Walking off a ledge leaves the counter at 0, so the test above
    // refuses even the first.
    if (m_CurrentJumpCount >= m_JumpCount) return;
    Rigidbody2D* rb = Rig();
    if (!rb) return;
    ++m_CurrentJumpCount;
    m_OnJump.Invoke();
    SwitchGravityScale(true);
    rb->SetVelocity({rb->velocity().x, m_JumpSpeed});
    m_LastJumpTime = float(Now());
}

void BaseMovement::SwitchGravityScale(bool isU) {
    if (Rigidbody2D* rb = Rig()) rb->SetGravityScale(isU ? m_GravityScaleU : m_GravityScaleD);
}

bool BaseMovement::GroundCheck(Vec2 from) {
    int n = Physics2D::Raycast(from, {0, -1}, GROUND_CHECK_LENGTH, GroundCheckHits.data(),
                               int(GroundCheckHits.size()));
    // The ray starts inside the object's own height and may hit its collider. Two hits therefore
    // mean something else is there as well, which is why the buffer needs two places; a single hit
    // counts if it belongs to another object.
    if (n >= 2) return true;
    if (n == 1) return GroundCheckHits[0].transform != transform();
    return false;
}

void BaseMovement::FixedUpdate() {
    Rigidbody2D* rb = Rig();
    if (!rb) return;
    Vec2 v = rb->velocity();
    rb->SetVelocity({m_AimSpeed, std::clamp(v.y, -MAX_DROP_SPEED, MAX_DROP_SPEED)});

    Vec3 p = transform()->position();
    float half = m_GroundCheckWidth * 0.5f;
    // Two rays, half the check width to either side, keep a character grounded while its middle
    // hangs over an edge. They start 0.5 above the pivot and are 1 long, so they reach 0.5 below
    // it.
    m_IsGrounded = GroundCheck({p.x - half, p.y + GROUND_CHECK_GAP}) ||
                   GroundCheck({p.x + half, p.y + GROUND_CHECK_GAP});

    // After a take-off at 2.0 s the counter stays until past 2.1 s; without the wait, rays still
    // touching the floor would give the jump back at once. The sum is done in double.
    if (m_IsGrounded && Now() > double(m_LastJumpTime) + JUMP_REFILL_GUARD) m_CurrentJumpCount = 0;

    // Light gravity lasts only to the top of the jump.
    if (rb->gravityScale == m_GravityScaleU && rb->velocity().y <= 0) SwitchGravityScale(false);
}

void BaseMovement::Update() {
    // Goes by vertical speed and not by m_IsGrounded, so the value can also be true for a moment
    // at the top of a jump.
    m_Moving.Invoke(std::fabs(SpeedY()) < 0.1f && std::fabs(m_AimSpeed) > 0.1f);
}

void BaseMovement::Success() {
    m_OnSuccess.Invoke();
    SoundManager::Instance()->PlayAudio("Success", false, 1);
}

void BaseMovement::Failed() {
    SoundManager::Instance()->PlayAudio("Failed", false, 1);
    m_OnFailed.Invoke();
}

}  // namespace loo
