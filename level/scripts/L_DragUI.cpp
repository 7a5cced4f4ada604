/*
 * Makes the play panel's hint and pause buttons draggable while this component is enabled, and
 * keeps a level box under each. Enabling records where both buttons stand and turns their handles
 * on; each late update turns the buttons' screen points into world points for the boxes; disabling
 * puts the buttons back. The panel is looked up anew in each of these calls, so nothing is cached
 * between them and a scene with no panel skips the work.
 */
#include "level/scripts/L_DragUI.h"

#include "actors/GameCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/gui/DragHandle.h"
#include "engine/gui/RectTransform.h"
#include "engine/render/Camera.h"
#include "level/scripts/PlayPanelRef.h"
#include "ui/PlayPanel.h"

namespace loo {
namespace {

// The button's middle: the play panel pins its buttons by a corner, and a box
// put at the pivot would sit half a button off the one it belongs to.
Vec3 ButtonPoint(DragHandle* handle) {
    Vec3 p = handle->transform()->position();
    if (auto* rect = handle->GetComponent<RectTransform>()) {
        Vec2 c = rect->WorldCenter();
        p.x = c.x;
        p.y = c.y;
    }
    return p;
}

void Follow(DragHandle* handle, GameObject* box, Camera* cam) {
    if (!handle || !box || !cam) return;
    // ButtonPoint replaces x and y only, so the z given to the camera is still the one of the
    // button's transform.
    box->transform()->SetPosition(cam->ScreenToWorldPoint(ButtonPoint(handle)));
}

}  // namespace

void L_DragUI::Bind(TypeBuilder<L_DragUI>& b) {
    b.state("tipBtnPos", &L_DragUI::tipBtnPos)
        .state("pauseBtnPos", &L_DragUI::pauseBtnPos)
        .field("tipBox", &L_DragUI::tipBox)
        .field("pauseBox", &L_DragUI::pauseBox);
}

void L_DragUI::OnEnable() {
    PlayPanel* panel = CurPlayPanel(gameObject()->name());
    if (!panel) return;
    if (DragHandle* tip = panel->dragTipBtn.Get()) {
        // Stored before the handle is enabled, so it is the undragged place that OnDisable
        // restores.
        tipBtnPos = tip->transform()->position().xy();
        tip->SetEnabled(true);
    }
    if (DragHandle* pause = panel->dragPauseBtn.Get()) {
        pauseBtnPos = pause->transform()->position().xy();
        pause->SetEnabled(true);
    }
}

void L_DragUI::LateUpdate() {
    PlayPanel* panel = CurPlayPanel(gameObject()->name());
    if (!panel) return;
    Camera* cam = GameCamera::Instance()->Cam();
    if (!cam) {
        Log::Warn("{}: no world camera", gameObject()->name());
        return;
    }
    Follow(panel->dragTipBtn.Get(), tipBox.Get(), cam);
    Follow(panel->dragPauseBtn.Get(), pauseBox.Get(), cam);
}

void L_DragUI::OnDisable() {
    PlayPanel* panel = CurPlayPanel(gameObject()->name());
    if (!panel) return;
    if (DragHandle* tip = panel->dragTipBtn.Get()) {
        // Only x and y were kept, so z goes back as 0.
        tip->transform()->SetPosition({tipBtnPos.x, tipBtnPos.y, 0});
        tip->SetEnabled(false);
    }
    if (DragHandle* pause = panel->dragPauseBtn.Get()) {
        pause->transform()->SetPosition({pauseBtnPos.x, pauseBtnPos.y, 0});
        pause->SetEnabled(false);
    }
}

LOO_REGISTER(L_DragUI)

}  // namespace loo
