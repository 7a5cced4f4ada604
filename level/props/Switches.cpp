/*
 * Small components that switch objects on or off, either once at start from game state or later
 * through wired calls. IsShowGift and ReplayInActive read the game controller in Start only, so
 * later changes to the gift or replay count do not reach them. SetContraryActive and
 * NewBehaviourScript act when called, and an empty target reference is skipped.
 */
#include "level/props/Switches.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/GameCtrl.h"
#include "ui/PlayPanel.h"

namespace loo {

void IsShowGift::Bind(TypeBuilder<IsShowGift>& b) {
    b.field("giftObj", &IsShowGift::giftObj).field("otherObj", &IsShowGift::otherObj);
}

void IsShowGift::Start() {
    GameCtrl* ctrl = GameCtrl::Instance();
    // Zero means not yet received: giftObj is shown and otherObj hidden. Any other value swaps
    // them.
    bool received = ctrl->GetLevelGift(ctrl->curLevelTemplateName) != 0;
    if (GameObject* g = giftObj.Get()) g->SetActive(!received);
    if (GameObject* o = otherObj.Get()) o->SetActive(received);
}

void ReplayInActive::Bind(TypeBuilder<ReplayInActive>& b) {
    b.field("triggerReplayCount", &ReplayInActive::triggerReplayCount)
        .field("targetObj", &ReplayInActive::targetObj);
}

void ReplayInActive::Start() {
    GameObject* target = targetObj.Get();
    if (!target) return;
    // The cast yields null for an empty reference as well as for a different panel type; either
    // way the target keeps its state.
    auto* panel = dynamic_cast<PlayPanel*>(GameCtrl::Instance()->playPanel.Get());
    if (!panel) {
        Log::Warn("{}: no play panel, replay count unknown", gameObject()->name());
        return;
    }
    // With triggerReplayCount 3, a count of 3 or more hides the target; 2 leaves it as it was.
    if (panel->replayCount >= triggerReplayCount) target->SetActive(false);
}

void SetContraryActive::Bind(TypeBuilder<SetContraryActive>& b) {
    b.field("targetObj", &SetContraryActive::targetObj)
        .op("ContraryActive", &SetContraryActive::ContraryActive);
}

void SetContraryActive::ContraryActive() {
    // Flips the object's own flag, so two calls cancel out.
    if (GameObject* t = targetObj.Get()) t->SetActive(!t->activeSelf());
}

void NewBehaviourScript::Bind(TypeBuilder<NewBehaviourScript>& b) {
    b.field("obj", &NewBehaviourScript::obj).op("SetActive", &NewBehaviourScript::SetActive);
}

void NewBehaviourScript::SetActive(bool isActive) {
    if (GameObject* o = obj.Get()) o->SetActive(isActive);
}

void ResetCollider2D::Bind(TypeBuilder<ResetCollider2D>& b) {
    b.state("boxCollider2D", &ResetCollider2D::boxCollider2D)
        .op("ResetCollider2Daaa", &ResetCollider2D::ResetCollider2Daaa);
}

LOO_REGISTER(IsShowGift)
LOO_REGISTER(ReplayInActive)
LOO_REGISTER(SetContraryActive)
LOO_REGISTER(NewBehaviourScript)
LOO_REGISTER(ResetCollider2D)

}  // namespace loo
