/*
 * Ends the level as won or lost, and plays the win as a chain of tweens, jump, spin and landing,
 * in which the completion of one step starts the next. Win and Lose are guarded by the game state
 * in GameCtrl; a loss is reported to GameCtrl::GameOver at once, a win only at the last step. Init
 * stores the target point and the transform at the head of the chain, and the later steps fetch
 * the transform again because it can disappear in between. The second component runs a similar
 * chain on the unit but reports no result.
 */
#include "level/EventResult.h"

#include "actors/UnitAnimation.h"
#include "actors/UnitMovement.h"
#include "engine/core/Log.h"
#include "game/GameCtrl.h"
#include "level/LevelRefs.h"
#include "services/SoundManager.h"

namespace loo {

namespace {
Vec3 LevelTarget(GameCtrl* ctrl) {
    // A level without a target point (or no level at all) lands at the origin.
    GameLevel* level = ctrl->curGameLevel.Get();
    return level ? level->GetTargetPos() : Vec3{};
}
}  // namespace

// ---- EventResult ----

void EventResult::Bind(TypeBuilder<EventResult>& b) {
    b.state("targetPos", &EventResult::targetPos)
        .state("jump", &EventResult::jump)
        .state("down", &EventResult::down)
        .state("jiumpTime", &EventResult::jiumpTime)
        .state("downTime", &EventResult::downTime)
        .state("rotTime", &EventResult::rotTime)
        .state("unitTsf", &EventResult::unitTsf)
        .op("Result", &EventResult::Result)
        .op("Win", &EventResult::Win)
        .op("Lose", &EventResult::Lose)
        .op("Replay", &EventResult::Replay)
        .op("Jump", &EventResult::Jump);
}

void EventResult::Result(bool result) {
    if (result)
        Win();
    else
        Lose();
}

void EventResult::Win() {
    GameCtrl* ctrl = GameCtrl::Instance();
    // A level ends once: the first Win or Lose decides.
    if (ctrl->gameState == EGameState::GameOver) return;
    Log::Error("you win");
    // Set before the animation starts, so that a Lose or a second Win arriving during the jump and
    // spin is turned away, although GameOver(true) is still to come.
    ctrl->gameState = EGameState::GameOver;
    Jump();
    SoundManager::Instance()->PlayAudio("Hei", false, 1);
}

void EventResult::Lose() {
    GameCtrl* ctrl = GameCtrl::Instance();
    if (ctrl->gameState == EGameState::GameOver) return;
    Log::Error("you lose");
    ctrl->gameState = EGameState::GameOver;
    ctrl->GameOver(false);
}

void EventResult::Replay() {
    GameCtrl::Instance()->ResetCurLevel();
}

// Success depends on the unit's picture alone. A missing unit is logged and costs only the turn to
// the right, and a missing level leaves the origin as target.
bool EventResult::Init() {
    GameCtrl* ctrl = GameCtrl::Instance();
    if (UnitMovement* unit = ctrl->curUnit.Get())
        unit->transform()->SetLocalScale({-1, 1, 1});  // facing right
    else
        LogMissingRef(this, "Jump", "GameCtrl.curUnit");
    targetPos = LevelTarget(ctrl);
    UnitAnimation* anim = ctrl->curUnitAnimation.Get();
    unitTsf = anim ? anim->transform() : nullptr;
    return bool(unitTsf);
}

// The chain is linked to this component: a level released half way (replay) drops
// it instead of winning the level loaded after it.
void EventResult::Jump() {
    if (!Init()) {
        // Without the picture there is nothing to animate; the level must still end.
        LogMissingRef(this, "Jump", "GameCtrl.curUnitAnimation");
        GameCtrl::Instance()->GameOver(true);
        return;
    }
    // The jump ends above the target and Down settles beside it: for a target of (5, 1, 0) the
    // default offsets give (5, 3, 0) here and (5.25, 1.1, 0) at the end.
    DOJump(unitTsf.Get(), targetPos + jump, 1, 1, jiumpTime).SetLink(this).OnComplete([this] { Rot(); });
}

void EventResult::Rot() {
    Transform* t = unitTsf.Get();
    // If the picture has gone since the jump, the spin is skipped but Down still runs, because
    // that is where the win is reported.
    if (!t) {
        Down();
        return;
    }
    // 720 degrees is two full turns. FastBeyond360 is needed for them, since the shortest way to
    // 720 would be no turn at all.
    DORotate(t, {0, 0, 720}, rotTime, RotateMode::FastBeyond360).SetLink(this).OnComplete([this] { Down(); });
}

void EventResult::Down() {
    if (Transform* t = unitTsf.Get()) DOMove(t, targetPos + down, downTime).SetLink(this);
    // Declared won as the last move starts, not when it ends.
    GameCtrl::Instance()->GameOver(true);
}

// ---- EventSuccessAnimation ----

void EventSuccessAnimation::Bind(TypeBuilder<EventSuccessAnimation>& b) {
    b.state("targetPos", &EventSuccessAnimation::targetPos)
        .state("jump", &EventSuccessAnimation::jump)
        .state("jiumpTime", &EventSuccessAnimation::jiumpTime)
        .state("downTime", &EventSuccessAnimation::downTime)
        .state("rotTime", &EventSuccessAnimation::rotTime)
        .state("unitTsf", &EventSuccessAnimation::unitTsf)
        .op("Jump", &EventSuccessAnimation::Jump);
}

bool EventSuccessAnimation::Init() {
    GameCtrl* ctrl = GameCtrl::Instance();
    targetPos = LevelTarget(ctrl);
    // Animates the unit's own transform, where EventResult animates the transform of the unit's
    // picture.
    UnitMovement* unit = ctrl->curUnit.Get();
    unitTsf = unit ? unit->transform() : nullptr;
    return bool(unitTsf);
}

void EventSuccessAnimation::Jump() {
    if (!Init()) {
        LogMissingRef(this, "Jump", "GameCtrl.curUnit");
        return;
    }
    DOJump(unitTsf.Get(), targetPos + jump, 1, 1, jiumpTime).SetLink(this).OnComplete([this] { Rot(); });
}

void EventSuccessAnimation::Rot() {
    // With the unit gone the chain simply stops here, as no result waits for its last step.
    if (Transform* t = unitTsf.Get())
        DORotate(t, {0, 0, 360}, rotTime, RotateMode::FastBeyond360).SetLink(this).OnComplete([this] {
            Down();
        });
}

void EventSuccessAnimation::Down() {
    // Settles on the exact target. The default times add up to 0.2 + 0.3 + 1.0 = 1.5 s for the
    // whole chain.
    if (Transform* t = unitTsf.Get()) DOMove(t, targetPos, downTime).SetLink(this);
}

LOO_REGISTER(EventResult)
LOO_REGISTER(EventSuccessAnimation)

}  // namespace loo
