/*
 * Announces a won hat and runs the offer of a free hat for a video. GiftVideoPanel starts the
 * video; its reward callback picks a hat, records it as owned, reopens the wardrobe and hands the
 * id to GiftPanel::ShowGift. That id stays in curHatId until the player either closes the panel or
 * wears the hat. Wearing changes the controller's current hat and then refreshes the figures that
 * display it.
 */
#include "ui/GiftPanel.h"

#include "actors/UnitHat.h"
#include "engine/core/Log.h"
#include "game/GameCtrl.h"
#include "platform/SDKManager.h"
#include "ui/HatPanel.h"
#include "ui/PanelOps.h"
#include "ui/ResultPanelBg.h"
#include "ui/UIHatBgDoor.h"
#include "ui/UISound.h"

namespace loo {

void GiftPanel::Bind(TypeBuilder<GiftPanel>& b) {
    b.field("wearBtn", &GiftPanel::wearBtn)
        .field("okButton", &GiftPanel::okButton)
        .field("hatIcon", &GiftPanel::hatIcon)
        .state("curHatId", &GiftPanel::curHatId)
        .op("ShowGift", &GiftPanel::ShowGift)
        .op("OnOk", &GiftPanel::OnOk)
        .op("OnWear", &GiftPanel::OnWear);
}

void GiftPanel::Init() {
    BasePanelUI::Init();
    Root()->SetActive(false);
}

void GiftPanel::BtnEvent() {
    BasePanelUI::BtnEvent();
    if (Button* b = okButton.Get()) b->onClick.AddListener(this, "OnOk", [this] { OnOk(); });
    if (Button* b = wearBtn.Get()) b->onClick.AddListener(this, "OnWear", [this] { OnWear(); });
}

void GiftPanel::ShowGift(int hatId) {
    // Init switches the root off, so it has to run before Show; run afterwards, it would hide the
    // announcement again.
    EnsureInit();
    curHatId = hatId;
    GameCtrl* g = PanelCtrl("GiftPanel");
    if (Image* icon = hatIcon.Get()) icon->sprite = g ? g->GetHatSpriteByID(hatId) : SpriteRef{};
    PlayUISound("giftshow");
    Show();
}

void GiftPanel::OnOk() {
    PlayClick();
    Hide();
}

void GiftPanel::OnWear() {
    PlayClick();
    GameCtrl* g = PanelCtrl("GiftPanel");
    if (g) {
        // The current hat is set before the figures are told to refresh, so that they do not
        // redraw with the previous one.
        g->SetCurHat(curHatId);
        if (UnitHat* h = g->curUnitHat.Get()) h->UpdateHatSprite();
        if (auto* bg = dynamic_cast<ResultPanelBg*>(g->resultPanelBg.Get())) bg->UpdateHat();
        auto* hp = dynamic_cast<HatPanel*>(g->hatPanel.Get());
        if (hp && hp->IsShow())
            if (UIHatBgDoor* d = hp->door.Get()) {
                // The wardrobe's figure changes inside the door's callback. The panel is held by
                // Ref and looked up again there, since it may be gone by the time the callback
                // runs.
                Ref<HatPanel> panel = hp;
                d->ShowAndHide([panel] {
                    if (HatPanel* p = panel.Get())
                        if (UnitHat* h = p->unitHat.Get()) h->UpdateHatSprite();
                });
            }
    }
    Hide();
}

void GiftVideoPanel::Bind(TypeBuilder<GiftVideoPanel>& b) {
    b.field("okBtn", &GiftVideoPanel::okBtn)
        .field("cancelBtn", &GiftVideoPanel::cancelBtn)
        .field("tipText", &GiftVideoPanel::tipText)
        .op("OnOk", &GiftVideoPanel::OnOk)
        .op("OnCancel", &GiftVideoPanel::OnCancel);
}

void GiftVideoPanel::Init() {
    BasePanelUI::Init();
    Root()->SetActive(false);
}

void GiftVideoPanel::BtnEvent() {
    BasePanelUI::BtnEvent();
    if (Button* b = okBtn.Get()) b->onClick.AddListener(this, "OnOk", [this] { OnOk(); });
    if (Button* b = cancelBtn.Get()) b->onClick.AddListener(this, "OnCancel", [this] { OnCancel(); });
}

void GiftVideoPanel::OnOk() {
    PlayClick();
    // The video can outlast this panel, so the callback keeps a Ref and grants nothing once the
    // panel is destroyed.
    Ref<GiftVideoPanel> self = this;
    SDKManager::Instance()->ShowRewardVideo([self] {
        if (GiftVideoPanel* p = self.Get()) p->GrantVideoHat();
    });
}

void GiftVideoPanel::GrantVideoHat() {
    GameCtrl* g = PanelCtrl("GiftVideoPanel");
    if (!g) return;
    int hat = g->GetVideoGiftHatId();
    // Every video hat owned already (a second video finished late): nothing to give.
    if (hat < 0) {
        Log::Warn("GiftVideoPanel: no video hat left to give");
        Hide();
        return;
    }
    // Ownership is recorded before the wardrobe opens, because HatPanel::Show reads the owned list
    // for its tiles and its counter. The announcement opens after the wardrobe.
    g->AddHaveHats(hat);
    if (BasePanelUI* hp = g->hatPanel.Get()) hp->Show();
    if (auto* gift = dynamic_cast<GiftPanel*>(g->giftPanel.Get()))
        gift->ShowGift(hat);
    else
        Log::Warn("GiftVideoPanel: no gift panel to announce hat {}", hat);
    Hide();
}

void GiftVideoPanel::OnCancel() {
    PlayClick();
    Hide();
}

LOO_REGISTER(GiftPanel)
LOO_REGISTER(GiftVideoPanel)

}  // namespace loo
