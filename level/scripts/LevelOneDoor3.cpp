/*
 * Checks that four floor buttons are pressed in a fixed order. A press and the step off it work as
 * a pair: BtnPress shows the button down and records in isReset whether it was the expected one,
 * then ColliderExitLogic either locks it and moves curIndex on or starts the sequence over. So
 * after 0, pressing 2 while 1 is due raises all four on leaving, and 0 is due again.
 */
#include "level/scripts/LevelOneDoor3.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "services/SoundManager.h"

namespace loo {

void OneDoor3Btn::Bind(TypeBuilder<OneDoor3Btn>& b) {
    b.field("normal", &OneDoor3Btn::normal)
        .field("press", &OneDoor3Btn::press)
        .field("boxCollider", &OneDoor3Btn::boxCollider)
        .op("Press", &OneDoor3Btn::Press)
        .op("ColliderExit", &OneDoor3Btn::ColliderExit)
        .op("ResetBtn", &OneDoor3Btn::ResetBtn);
}

void OneDoor3Btn::Press() {
    if (SpriteRenderer* n = normal.Get()) n->SetEnabled(false);
    // The collider stays on here; ColliderExit turns it off, and ResetBtn undoes both.
    if (SpriteRenderer* p = press.Get()) p->SetEnabled(true);
    SoundManager::Instance()->PlayAudio("button", false, 1);
}

void OneDoor3Btn::ColliderExit() {
    if (BoxCollider2D* c = boxCollider.Get())
        c->SetEnabled(false);
    else
        Log::Warn("{}: no boxCollider", gameObject()->name());
}

void OneDoor3Btn::ResetBtn() {
    if (SpriteRenderer* n = normal.Get()) n->SetEnabled(true);
    if (SpriteRenderer* p = press.Get()) p->SetEnabled(false);
    if (BoxCollider2D* c = boxCollider.Get()) c->SetEnabled(true);
}

void LevelOneDoor3::Bind(TypeBuilder<LevelOneDoor3>& b) {
    b.state("curIndex", &LevelOneDoor3::curIndex)
        .field("btnRed0", &LevelOneDoor3::btnRed0)
        .field("btnYellow1", &LevelOneDoor3::btnYellow1)
        .field("btnGreen2", &LevelOneDoor3::btnGreen2)
        .field("btnBlue3", &LevelOneDoor3::btnBlue3)
        .field("targetObject", &LevelOneDoor3::targetObject)
        .field("doorObject", &LevelOneDoor3::doorObject)
        .state("isReset", &LevelOneDoor3::isReset)
        .op("BtnPress", &LevelOneDoor3::BtnPress)
        .op("ColliderExitLogic", &LevelOneDoor3::ColliderExitLogic);
}

OneDoor3Btn* LevelOneDoor3::Btn(int index) const {
    // This numbering is the order of the puzzle, since curIndex walks it from 0 to 3.
    switch (index) {
        case 0:
            return btnRed0.Get();
        case 1:
            return btnYellow1.Get();
        case 2:
            return btnGreen2.Get();
        case 3:
            return btnBlue3.Get();
        default:
            return nullptr;
    }
}

void LevelOneDoor3::BtnPress(int btnIndex) {
    // An index outside 0 to 3 has no button to show, yet it is still compared with curIndex below.
    if (btnIndex >= 0 && btnIndex < kButtons) {
        if (OneDoor3Btn* btn = Btn(btnIndex))
            btn->Press();
        else
            Log::Warn("{}: button {} unset", gameObject()->name(), btnIndex);
    }
    if (btnIndex != curIndex) {
        // Only noted here: the buttons are raised when the player steps off.
        isReset = true;
        return;
    }
    isReset = false;
    // Reached only when the index was the expected one, so 3 means that 0, 1 and 2 were done. The
    // door opens on the press, not on leaving.
    if (btnIndex == kButtons - 1) {
        if (GameObject* t = targetObject.Get()) t->SetActive(true);
        if (GameObject* d = doorObject.Get()) d->SetActive(false);
        SoundManager::Instance()->PlayAudio("OpenDoor", false, 1);
    }
}

void LevelOneDoor3::ColliderExitLogic() {
    if (isReset) {
        Reset();
        return;
    }
    // After the last button curIndex is 4 and there is nothing more to lock.
    if (curIndex < kButtons) {
        if (OneDoor3Btn* btn = Btn(curIndex))
            btn->ColliderExit();
        else
            Log::Warn("{}: button {} unset", gameObject()->name(), curIndex);
    }
    ++curIndex;
}

void LevelOneDoor3::Reset() {
    SoundManager::Instance()->PlayAudio("Error", false, 1);
    curIndex = 0;
    for (int i = 0; i < kButtons; ++i)
        if (OneDoor3Btn* btn = Btn(i)) btn->ResetBtn();
}

LOO_REGISTER(OneDoor3Btn)
LOO_REGISTER(LevelOneDoor3)

}  // namespace loo
