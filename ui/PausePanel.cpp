/*
 * Arranges the pause panel for the screen that opened it and carries out its buttons. BtnEvent
 * ties each button to a handler, and Show(EUIType) records the opener and picks the buttons to
 * display. Handlers that touch the level get the controller from PanelCtrl and must cope with
 * null. Continue, replay and level select end by hiding the panel, while the sound button leaves
 * it open and refreshes its icon.
 */
#include "ui/PausePanel.h"

#include <fmt/format.h>

#include "actors/UnitMovement.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "game/GameCtrl.h"
#include "game/PeloGameData.h"
#include "game/UConst.h"
#include "services/SoundManager.h"
#include "ui/PanelOps.h"
#include "ui/PlayPanel.h"
#include "ui/UISound.h"

namespace loo {

namespace {
// An unassigned button is skipped, so a scene may leave some of them out.
void SetVisible(const Ref<Button>& b, bool on) {
    if (Button* btn = b.Get()) btn->gameObject()->SetActive(on);
}
}  // namespace

void PausePanel::Bind(TypeBuilder<PausePanel>& b) {
    b.field("spriteAudioOpen", &PausePanel::spriteAudioOpen)
        .field("spriteAudioClose", &PausePanel::spriteAudioClose)
        .field("buttonAudioImage", &PausePanel::buttonAudioImage)
        .field("email", &PausePanel::email)
        .field("rateBtn", &PausePanel::rateBtn)
        .field("emailBtn", &PausePanel::emailBtn)
        .field("soundBtn", &PausePanel::soundBtn)
        .field("levelBtn", &PausePanel::levelBtn)
        .field("mainBtn", &PausePanel::mainBtn)
        .field("continueBtn", &PausePanel::continueBtn)
        .field("replayBtn", &PausePanel::replayBtn)
        .state("openFromUI", &PausePanel::openFromUI)
        .op("ShowFrom", static_cast<void (PausePanel::*)(EUIType)>(&PausePanel::Show))
        .op("UpdateSoundBtnImage", &PausePanel::UpdateSoundBtnImage);
}

void PausePanel::Init() {
    BasePanelUI::Init();
    Root()->SetActive(false);
}

void PausePanel::BtnEvent() {
    BasePanelUI::BtnEvent();
    if (Button* b = rateBtn.Get()) b->onClick.AddListener(this, "OnRate", [this] { OnRate(); });
    if (Button* b = emailBtn.Get()) b->onClick.AddListener(this, "OnEmail", [this] { OnEmail(); });
    if (Button* b = soundBtn.Get()) b->onClick.AddListener(this, "OnSound", [this] { OnSound(); });
    if (Button* b = continueBtn.Get()) b->onClick.AddListener(this, "OnContinue", [this] { OnContinue(); });
    if (Button* b = replayBtn.Get()) b->onClick.AddListener(this, "OnReplay", [this] { OnReplay(); });
    if (Button* b = mainBtn.Get()) b->onClick.AddListener(this, "OnMain", [this] { OnMain(); });
    if (Button* b = levelBtn.Get()) b->onClick.AddListener(this, "OnLevel", [this] { OnLevel(); });
}

void PausePanel::Show(EUIType fromUI) {
    openFromUI = fromUI;
    BasePanelUI::Show();
    UpdateSoundBtnImage();
    SetVisible(emailBtn, false);
    // Opened from Play, the panel offers home, continue and replay; from Start, only level select
    // of these four; from any other screen, none of the four.
    bool fromPlay = fromUI == EUIType::Play;
    SetVisible(mainBtn, fromPlay);
    SetVisible(continueBtn, fromPlay);
    SetVisible(replayBtn, fromPlay);
    SetVisible(levelBtn, fromUI == EUIType::Start);
}

// Reads the state back from the sound manager, so it has to be called after that state changes, as
// OnSound does.
void PausePanel::UpdateSoundBtnImage() {
    Image* img = buttonAudioImage.Get();
    if (!img) return;
    img->sprite = SoundManager::Instance()->soundOpen ? spriteAudioOpen : spriteAudioClose;
}

void PausePanel::OnRate() {
    MainMarket market = MainMarket::Current();
    market.OpenCurGameOnMarket(false);
}

void PausePanel::OnEmail() {
    // The address comes from the game settings; when it is empty, the press is logged and no mail
    // link is opened.
    std::string address = UConst::Setting("Str_Email");
    if (address.empty()) {
        Log::Warn("PausePanel: no feedback address configured");
        return;
    }
    Device::OpenURL(fmt::format("mailto:{}?subject={}", address, "Loo Logic"));
}

void PausePanel::OnSound() {
    PlayClick();
    SoundManager* s = SoundManager::Instance();
    // Music and effects are switched together, both decided by the one soundOpen flag.
    if (s->soundOpen) {
        s->StopMusic();
        s->StopSound();
    } else {
        s->ResumeMusic();
        s->ResumeSound();
    }
    UpdateSoundBtnImage();
}

void PausePanel::OnContinue() {
    PlayClick();
    Hide();
}

void PausePanel::OnReplay() {
    PlayClick();
    GameCtrl* g = PanelCtrl("PausePanel");
    if (g) {
        g->ResetCurLevel();
        // Counted after the reset: PlayPanel::Hide sets the count to zero, so a reset that hid
        // that panel would wipe an earlier increment. The cast gives null for a missing panel or
        // one of another class, and then only the count is skipped.
        if (auto* play = dynamic_cast<PlayPanel*>(g->playPanel.Get())) ++play->replayCount;
    }
    Hide();
}

void PausePanel::OnMain() {
    PlayClick();
    GameCtrl* g = PanelCtrl("PausePanel");
    // Without a controller there is no start screen to go to, so the pause panel is left as it is.
    if (!g) return;
    // Drops a result screen still scheduled for a level that has just ended.
    g->CancelInvoke();
    g->ShowStartPanel();
    // The level and its unit are switched off here, not released, whereas the home button of the
    // result panel calls ReleaseCurLevel.
    if (GameLevel* level = g->curGameLevel.Get()) level->gameObject()->SetActive(false);
    if (UnitMovement* unit = g->curUnit.Get()) unit->gameObject()->SetActive(false);
}

void PausePanel::OnLevel() {
    PlayClick();
    if (GameCtrl* g = PanelCtrl("PausePanel")) g->ShowLevelPanel();
    Hide();
}

LOO_REGISTER(PausePanel)

}  // namespace loo
