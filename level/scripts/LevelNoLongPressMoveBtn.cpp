/*
 * Times how long each move control is held and loses the level when either hold passes
 * longPressTime. The panel's button events only set and clear the pressed flags; Update adds the
 * frame time and makes the decision. The two timers are separate, so 0.3 seconds on one control
 * and 0.3 on the other do not add up.
 */
#include "level/scripts/LevelNoLongPressMoveBtn.h"

#include "actors/ButtonPress.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "level/scripts/PlayPanelRef.h"
#include "ui/PlayPanel.h"

namespace loo {

void LevelNoLongPressMoveBtn::Bind(TypeBuilder<LevelNoLongPressMoveBtn>& b) {
    b.state("rightButtonPressTime", &LevelNoLongPressMoveBtn::rightButtonPressTime)
        .state("rightButtonPress", &LevelNoLongPressMoveBtn::rightButtonPress)
        .state("leftButtonPressTime", &LevelNoLongPressMoveBtn::leftButtonPressTime)
        .state("leftButtonPress", &LevelNoLongPressMoveBtn::leftButtonPress)
        .state("longPressTime", &LevelNoLongPressMoveBtn::longPressTime)
        .field("eventResult", &LevelNoLongPressMoveBtn::eventResult);
}

void LevelNoLongPressMoveBtn::OnEnable() {
    PlayPanel* panel = CurPlayPanel(gameObject()->name());
    if (!panel) return;
    if (ButtonPress* r = panel->rightButtonPress.Get()) {
        // OnDisable removes these by the same owner and name, so a renamed listener must be
        // changed in both methods.
        r->m_voidEvent.AddListener(this, "RightBtnEnter", [this] { RightBtnEnter(); });
        r->m_ExitEvent.AddListener(this, "RightBtnExit", [this] { RightBtnExit(); });
    }
    if (ButtonPress* l = panel->leftButtonPress.Get()) {
        l->m_voidEvent.AddListener(this, "LeftBtnEnter", [this] { LeftBtnEnter(); });
        l->m_ExitEvent.AddListener(this, "LeftBtnExit", [this] { LeftBtnExit(); });
    }
}

void LevelNoLongPressMoveBtn::OnDisable() {
    PlayPanel* panel = CurPlayPanel(gameObject()->name());
    if (!panel) return;
    if (ButtonPress* r = panel->rightButtonPress.Get()) {
        r->m_voidEvent.RemoveListener(this, "RightBtnEnter");
        r->m_ExitEvent.RemoveListener(this, "RightBtnExit");
    }
    if (ButtonPress* l = panel->leftButtonPress.Get()) {
        l->m_voidEvent.RemoveListener(this, "LeftBtnEnter");
        l->m_ExitEvent.RemoveListener(this, "LeftBtnExit");
    }
}

void LevelNoLongPressMoveBtn::RightBtnExit() {
    rightButtonPress = false;
    // Logged before the reset below, which discards the length of the hold.
    Log::Info("rightButtonPressTime : {}", rightButtonPressTime);
    rightButtonPressTime = 0;
}

void LevelNoLongPressMoveBtn::LeftBtnExit() {
    leftButtonPress = false;
    // Zeroed on release, so that short taps do not build up to a long one.
    leftButtonPressTime = 0;
}

void LevelNoLongPressMoveBtn::Update() {
    float dt = world().time().deltaTime;
    if (rightButtonPress) rightButtonPressTime += dt;
    if (leftButtonPress) leftButtonPressTime += dt;
    // The limit itself is still allowed: at 0.2 seconds a frame and a limit of 0.5, 0.2 and 0.4
    // pass and the third frame, at 0.6, loses.
    if (rightButtonPressTime > longPressTime || leftButtonPressTime > longPressTime) {
        if (EventResult* r = eventResult.Get())
            r->Lose();  // ends the level once; later calls do nothing
        else
            Log::Warn("{}: no eventResult", gameObject()->name());
    }
}

LOO_REGISTER(LevelNoLongPressMoveBtn)

}  // namespace loo
