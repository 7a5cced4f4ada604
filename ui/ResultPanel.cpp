/*
 * Presents the end of a level, won or lost, and acts on the player's choice. ShowResult does most
 * of the work: it arranges the parts for the outcome and, on a win, records progress and hands out
 * the level's gift. The buttons then restart the level, load the next one or go home through the
 * game controller. Hide also switches off the background object that the controller holds for this
 * panel.
 */
#include "ui/ResultPanel.h"

#include "engine/app/AppConfig.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "game/GameCtrl.h"
#include "game/PeloGameData.h"
#include "platform/SDKManager.h"
#include "services/Localization.h"
#include "services/TextKeys.h"
#include "ui/PanelOps.h"
#include "ui/PlayPanel.h"
#include "ui/UISound.h"

namespace loo {

namespace {
void SetActive(const Ref<GameObject>& r, bool on) {
    if (GameObject* g = r.Get()) g->SetActive(on);
}
void SetVisible(const Ref<Button>& b, bool on) {
    if (Button* btn = b.Get()) btn->gameObject()->SetActive(on);
}
}  // namespace

void ResultPanel::Bind(TypeBuilder<ResultPanel>& b) {
    b.field("buttonNext", &ResultPanel::buttonNext)
        .field("buttonRestart", &ResultPanel::buttonRestart)
        .field("buttonHome", &ResultPanel::buttonHome)
        .field("buttonRestart2", &ResultPanel::buttonRestart2)
        .field("resultText", &ResultPanel::resultText)
        .field("winStarRoot", &ResultPanel::winStarRoot)
        .field("failBianRoot", &ResultPanel::failBianRoot)
        .field("finalLevelRoot", &ResultPanel::finalLevelRoot)
        .field("rateBtn", &ResultPanel::rateBtn)
        .field("supportBtn", &ResultPanel::supportBtn)
        .field("peloGameItem", &ResultPanel::peloGameItem)
        .field("moreGameRoot", &ResultPanel::moreGameRoot)
        .op("ShowResult", &ResultPanel::ShowResult)
        .op("RestartBtnPress", &ResultPanel::RestartBtnPress);
}

void ResultPanel::Init() {
    BasePanelUI::Init();
    Root()->SetActive(false);
}

void ResultPanel::BtnEvent() {
    BasePanelUI::BtnEvent();
    if (Button* b = buttonNext.Get()) b->onClick.AddListener(this, "OnNextBtn", [this] { OnNextBtn(); });
    if (Button* b = buttonRestart.Get())
        b->onClick.AddListener(this, "RestartBtnPress", [this] { RestartBtnPress(); });
    if (Button* b = buttonRestart2.Get())
        b->onClick.AddListener(this, "RestartBtnPress", [this] { RestartBtnPress(); });
    if (Button* b = buttonHome.Get()) b->onClick.AddListener(this, "OnHomeBtn", [this] { OnHomeBtn(); });
    if (Button* b = rateBtn.Get()) b->onClick.AddListener(this, "OnRateBtn", [this] { OnRateBtn(); });
    if (Button* b = supportBtn.Get())
        b->onClick.AddListener(this, "OnSupportBtn", [this] { OnSupportBtn(); });
}

void ResultPanel::ShowResult(bool result) {
    GameCtrl* g = PanelCtrl("ResultPanel");
    if (!g) return;
    EnsureInit();
    if (Component* tile = peloGameItem.Get()) tile->gameObject()->SetActive(false);
    SetActive(winStarRoot, result);
    SetActive(failBianRoot, !result);
    SetVisible(buttonHome, result);
    SetVisible(buttonRestart2, result);
    SetActive(finalLevelRoot, false);
    Localization* loc = Localization::Instance();
    if (result) {
        // Winning level 7 passes 8 as the highest level reached.
        g->SetMaxLevel(g->curLevelId + 1, false);
        bool hasNext = g->GetLevelData(g->curLevelId) != nullptr;
        // With no next level, the next button and the cross-promotion area give way to the
        // final-level part.
        SetVisible(buttonNext, hasNext);
        if (!hasNext)
            if (Component* tile = peloGameItem.Get()) tile->gameObject()->SetActive(false);
        SetActive(finalLevelRoot, !hasNext);
        SetActive(moreGameRoot, hasNext);
        SetVisible(buttonRestart, false);
        if (Text* t = resultText.Get()) t->SetText(loc->GetString(TextKey::Success));
        BasePanelUI::Show();
        // Called after Show, so the result is already on screen when the gift is announced.
        HandOutGift();
    } else {
        SetVisible(buttonNext, false);
        SetVisible(buttonRestart, true);
        if (Text* t = resultText.Get()) t->SetText(loc->GetString(TextKey::Failure));
        BasePanelUI::Show();
    }
    // The cross-promotion area shows in about one result in three.
    if (GameObject* more = moreGameRoot.Get(); more && more->activeSelf())
        more->SetActive(Random::Value() > kMoreGameThreshold);
    // This comes after the random draw so that it has the last word: in Google Play builds the
    // area ends up hidden whatever was drawn.
    if (ChannelFromString(AppConfig::Get().channel) == EChannelType::GooglePlay)
        SetActive(moreGameRoot, false);
}

void ResultPanel::HandOutGift() {
    GameCtrl* g = PanelCtrl("ResultPanel");
    if (!g || !g->getGift) return;
    auto it = g->LevelHatDic.find(g->curLevelTemplateName);
    // Only a level listed in LevelHatDic gives a hat, and only while its gift mark is still 0, so
    // winning it again gives nothing more.
    if (it == g->LevelHatDic.end() || g->GetLevelGift(it->first) != 0) return;
    int hatId = it->second;
    if (!CallPanelOp(g->giftPanel.Get(), "ShowGift", hatId))
        Log::Warn("ResultPanel: no gift panel to announce hat {}", hatId);  // needs GiftPanel::ShowGift
    // The mark and the hat are recorded even when no panel could announce them, so a missing gift
    // panel costs the player only the announcement.
    g->SetLevelGift(it->first, 1);
    g->AddHaveHats(hatId);
}

void ResultPanel::Hide() {
    BasePanelUI::Hide();
    // Peek is used in place of PanelCtrl, so hiding the panel without a controller logs no
    // warning.
    if (GameCtrl* g = GameCtrl::Peek())
        if (Component* bg = g->resultPanelBg.Get()) bg->gameObject()->SetActive(false);
}

// Both restart buttons lead here, the one shown after a failure and the one shown after a win.
void ResultPanel::RestartBtnPress() {
    PlayClick();
    if (GameCtrl* g = PanelCtrl("ResultPanel")) g->ResetCurLevel();
    Hide();
}

void ResultPanel::OnNextBtn() {
    PlayClick();
    GameCtrl* g = PanelCtrl("ResultPanel");
    if (!g) return;
    // The callback may run after the controller is gone, so it captures a Ref and checks it
    // instead of using the raw pointer.
    Ref<GameCtrl> ctrl = g;
    g->LoadLevel(g->curLevelId + 1, [ctrl] {
        GameCtrl* c = ctrl.Get();
        if (!c) return;
        // The new level begins with no replays counted, and the overlay is shown only from this
        // callback, once LoadLevel reports back.
        if (auto* play = dynamic_cast<PlayPanel*>(c->playPanel.Get())) play->replayCount = 0;
        c->ShowPlayPanel();
    });
}

void ResultPanel::OnHomeBtn() {
    PlayClick();
    GameCtrl* g = PanelCtrl("ResultPanel");
    if (!g) return;
    // The level is released before the start panel opens, so the finished level is not kept behind
    // it.
    g->ReleaseCurLevel();
    g->ShowStartPanel();
}

void ResultPanel::OnRateBtn() {
    PlayClick();
    MainMarket market = MainMarket::Current();
    market.OpenCurGameOnMarket(false);
}

void ResultPanel::OnSupportBtn() {
    // The thanks come from the callback handed to the reward video, not from the press itself.
    SDKManager::Instance()->ShowRewardVideo([] { Device::ShowToast(kThanksToast); });
}

LOO_REGISTER(ResultPanel)

}  // namespace loo
