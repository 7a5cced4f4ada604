/*
 * Counts presses of the left, right and jump controls and fires rightEvent when the three counts
 * agree. The counts only go up, so a control pressed too often has to be matched by the other two.
 * From 1, 2, 3, two left presses and one right press give 3=3=3.
 */
#include "level/scripts/L_OneDoor6.h"

#include <fmt/format.h>

#include "actors/ButtonPress.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "level/scripts/PlayPanelRef.h"
#include "ui/PlayPanel.h"

namespace loo {

void L_OneDoor6::Bind(TypeBuilder<L_OneDoor6>& b) {
    b.state("leftNum", &L_OneDoor6::leftNum)
        .state("rightNum", &L_OneDoor6::rightNum)
        .state("jumpNum", &L_OneDoor6::jumpNum)
        .field("textMesh", &L_OneDoor6::textMesh)
        .state("isRight", &L_OneDoor6::isRight)
        .field("rightEvent", &L_OneDoor6::rightEvent);
}

void L_OneDoor6::OnEnable() {
    PlayPanel* panel = CurPlayPanel(gameObject()->name());
    if (!panel) return;
    // Listeners are added under this object and a name; OnDisable passes the same pair, so the
    // names must stay equal in both methods.
    if (ButtonPress* l = panel->leftButtonPress.Get())
        l->OnDownEvent.AddListener(this, "AddLeft", [this] { AddLeft(); });
    if (ButtonPress* r = panel->rightButtonPress.Get())
        r->OnDownEvent.AddListener(this, "AddRight", [this] { AddRight(); });
    if (ButtonDown* j = panel->jumpBtnDown.Get())
        j->onButtonDown.AddListener(this, "AddJump", [this] { AddJump(); });
}

void L_OneDoor6::OnDisable() {
    PlayPanel* panel = CurPlayPanel(gameObject()->name());
    if (!panel) return;
    if (ButtonPress* l = panel->leftButtonPress.Get()) l->OnDownEvent.RemoveListener(this, "AddLeft");
    if (ButtonPress* r = panel->rightButtonPress.Get()) r->OnDownEvent.RemoveListener(this, "AddRight");
    if (ButtonDown* j = panel->jumpBtnDown.Get()) j->onButtonDown.RemoveListener(this, "AddJump");
}

void L_OneDoor6::AddLeft() {
    ++leftNum;
    UpdateTextMesh();
}

void L_OneDoor6::AddRight() {
    ++rightNum;
    UpdateTextMesh();
}

void L_OneDoor6::AddJump() {
    ++jumpNum;
    UpdateTextMesh();
}

void L_OneDoor6::UpdateTextMesh() {
    // Once solved, presses still count but the shown text stays and the event is not fired again.
    if (isRight) return;
    if (TextMesh* t = textMesh.Get())
        t->text = fmt::format("{0}={1}={2}", leftNum, rightNum, jumpNum);
    else
        Log::Warn("{}: no text mesh", gameObject()->name());
    if (leftNum == rightNum && rightNum == jumpNum) {
        // Set before the event, so a listener that leads back here returns at the top.
        isRight = true;
        rightEvent.Invoke();
    }
}

LOO_REGISTER(L_OneDoor6)

}  // namespace loo
