/*
 * Runs the in-level overlay: it writes the level's title and passes presses on to the game
 * controller, the current unit or another panel. Show is the reset made for each level start: it
 * drops pending invokes, the guide and the unlocked hint, then sets the title. Hide clears the
 * replay count and lets go of the held controls. In the level named by kLevelIdLevel the title is
 * also a counter button, whose presses raise curShowLevelId until it equals the controller's
 * curLevelId.
 */
#include "ui/PlayPanel.h"

#include <fmt/format.h>

#include "actors/ButtonPress.h"
#include "actors/UnitMovement.h"
#include "engine/core/Log.h"
#include "game/GameCtrl.h"
#include "game/UConst.h"
#include "game/core/EventManager.h"
#include "services/Localization.h"
#include "services/TextKeys.h"
#include "ui/PanelOps.h"
#include "ui/PausePanel.h"
#include "ui/TipPanel.h"
#include "ui/UISound.h"

namespace loo {

void PlayPanel::Bind(TypeBuilder<PlayPanel>& b) {
    b.field("buttonSetting", &PlayPanel::buttonSetting)
        .field("buttonReplay", &PlayPanel::buttonReplay)
        .field("buttonTip", &PlayPanel::buttonTip)
        .field("buttonSkip", &PlayPanel::buttonSkip)
        .field("levelIdBtn", &PlayPanel::levelIdBtn)
        .field("levelText", &PlayPanel::levelText)
        .field("debugLevelNameText", &PlayPanel::debugLevelNameText)
        .field("dragTipBtn", &PlayPanel::dragTipBtn)
        .field("dragPauseBtn", &PlayPanel::dragPauseBtn)
        .field("tipObjects", &PlayPanel::tipObjects)
        .field("maskObjects", &PlayPanel::maskObjects)
        .field("closeGuideBtn", &PlayPanel::closeGuideBtn)
        .field("leftButtonPress", &PlayPanel::leftButtonPress)
        .field("rightButtonPress", &PlayPanel::rightButtonPress)
        .field("jumpBtnDown", &PlayPanel::jumpBtnDown)
        .state("isShowGuide", &PlayPanel::isShowGuide)
        .state("isGetTip", &PlayPanel::isGetTip)
        .state("replayCount", &PlayPanel::replayCount)
        .state("curShowLevelId", &PlayPanel::curShowLevelId)
        .op("ShowGuide", &PlayPanel::ShowGuide)
        .op("SetLevelText", &PlayPanel::SetLevelText)
        .op("LevelIdBtnPress", &PlayPanel::LevelIdBtnPress);
}

void PlayPanel::Init() {
    BasePanelUI::Init();
    Root()->SetActive(false);
}

void PlayPanel::BtnEvent() {
    BasePanelUI::BtnEvent();
    if (Button* b = buttonSetting.Get())
        b->onClick.AddListener(this, "OnSettingBtn", [this] { OnSettingBtn(); });
    if (Button* b = buttonReplay.Get())
        b->onClick.AddListener(this, "OnReplayBtn", [this] { OnReplayBtn(); });
    if (Button* b = closeGuideBtn.Get())
        b->onClick.AddListener(this, "CloseGuide", [this] {
            PlayClick();
            ShowGuide(false);
        });
    if (Button* b = levelIdBtn.Get())
        b->onClick.AddListener(this, "LevelIdBtnPress", [this] {
            PlayClick();
            LevelIdBtnPress();
        });
    if (Button* b = buttonTip.Get()) b->onClick.AddListener(this, "OnTipBtn", [this] { OnTipBtn(); });
    if (Button* b = buttonSkip.Get()) b->onClick.AddListener(this, "OnSkipBtn", [this] { OnSkipBtn(); });
    BindControls();
}

void PlayPanel::BindControls() {
    // The unit is looked up at each call, not captured, because the controller's current unit can
    // be a different one by the time a control is pressed. With no controller or no unit the press
    // does nothing.
    auto move = [](float direction) {
        GameCtrl* g = GameCtrl::Peek();
        if (UnitMovement* unit = g ? g->curUnit.Get() : nullptr) unit->Move(direction);
    };
    // Held: Move every frame; let go or left: Move(0).
    if (ButtonPress* p = leftButtonPress.Get()) {
        // The argument is a direction: -1 is left, 1 is right and 0 stops the unit.
        p->m_voidEvent.AddListener(this, "MoveLeft", [move] { move(-1); });
        p->m_ExitEvent.AddListener(this, "MoveStop", [move] { move(0); });
    }
    if (ButtonPress* p = rightButtonPress.Get()) {
        p->m_voidEvent.AddListener(this, "MoveRight", [move] { move(1); });
        p->m_ExitEvent.AddListener(this, "MoveStop", [move] { move(0); });
    }
    // The jump looks up the unit at the moment of the press too, for the same reason as move.
    if (ButtonDown* j = jumpBtnDown.Get())
        j->onButtonDown.AddListener(this, "Jump", [] {
            GameCtrl* g = GameCtrl::Peek();
            if (UnitMovement* unit = g ? g->curUnit.Get() : nullptr) unit->Jump();
        });
}

void PlayPanel::Show() {
    CancelInvoke();
    // Besides hiding the guide, this call sets the controller's gameState to Game, so showing the
    // overlay also puts the game into its playing state.
    ShowGuide(false);
    // A hint paid for is locked again at every level start and restart.
    isGetTip = false;
    if (GameCtrl* g = PanelCtrl("PlayPanel"))
        g->ShowUIBG(false, EUIAnimationState::Move, {0, 0, 0}, {0, 0, 0});
    // The title is built from the controller's curLevelId and curLevelTemplateName, so both must
    // already describe the new level when Show is called.
    SetLevelText();
    BasePanelUI::Show();
}

void PlayPanel::Hide() {
    BasePanelUI::Hide();
    // The count belongs to one showing of the overlay; OnReplayBtn and the replay button of the
    // pause panel raise it.
    replayCount = 0;
    // A control held while the panel goes away would keep walking the unit.
    if (ButtonPress* p = leftButtonPress.Get()) p->isPress = false;
    if (ButtonPress* p = rightButtonPress.Get()) p->isPress = false;
}

void PlayPanel::ShowGuide(bool show) {
    (void)show;  // the guide overlay is off in every state the game reaches
    isShowGuide = false;
    // The lists are filled from scene data, so entries that resolve to nothing are passed over.
    for (auto& m : maskObjects)
        if (GameObject* g = m.Get()) g->SetActive(false);
    for (auto& t : tipObjects)
        if (Transform* tr = t.Get()) tr->gameObject()->SetActive(false);
    if (Button* b = closeGuideBtn.Get()) b->gameObject()->SetActive(false);
    if (GameCtrl* g = PanelCtrl("PlayPanel")) g->gameState = EGameState::Game;
}

void PlayPanel::SetLevelText() {
    GameCtrl* g = PanelCtrl("PlayPanel");
    if (!g) return;
    if (Text* t = levelText.Get()) t->SetText(fmt::format("Level {}", g->curLevelId));
    if (Text* t = debugLevelNameText.Get()) t->SetText("");
    bool levelIdLevel = g->curLevelTemplateName == kLevelIdLevel;
    // The real id written above is replaced by Level1, since finding that number is the puzzle.
    // The counter starts again at 1 to agree with the title, so every reset of the level begins
    // the count afresh.
    if (levelIdLevel) {
        if (Text* t = levelText.Get()) t->SetText("Level1");
        curShowLevelId = 1;
    }
    // In other levels the counter button is hidden, which leaves the title as plain text.
    if (Button* b = levelIdBtn.Get()) b->gameObject()->SetActive(levelIdLevel);
}

void PlayPanel::LevelIdBtnPress() {
    GameCtrl* g = PanelCtrl("PlayPanel");
    if (!g) return;
    // With curLevelId 12, the title starts at Level1 and the eleventh press brings the counter to
    // 12: the title reads Level12, the event goes out and the button disappears.
    ++curShowLevelId;
    if (Text* t = levelText.Get()) t->SetText(fmt::format("Level{}", curShowLevelId));
    if (curShowLevelId == g->curLevelId) {
        PeloEvent::EventManager::Instance()->PushEvent(UConst::Event_LevelId, nullptr, nullptr);
        PlayUISound("PickFlag");
        // Hiding the button keeps the counter from running past the id once it has matched.
        if (Button* b = levelIdBtn.Get()) b->gameObject()->SetActive(false);
    }
}

void PlayPanel::OnSettingBtn() {
    PlayClick();
    GameCtrl* g = PanelCtrl("PlayPanel");
    if (!g) return;
    BasePanelUI* p = g->pausePanel.Get();
    // A pause panel of another class still opens, through the base Show; only a missing one is
    // logged.
    if (auto* pause = dynamic_cast<PausePanel*>(p))
        pause->Show(EUIType::Play);
    else if (p)
        p->Show();
    else
        Log::Warn("PlayPanel: no pause panel in the scene");
}

void PlayPanel::OnReplayBtn() {
    PlayClick();
    GameCtrl* g = PanelCtrl("PlayPanel");
    if (!g) return;
    g->ResetCurLevel();
    // Raised after the reset for the same reason as in PausePanel::OnReplay: hiding this overlay
    // clears the count.
    ++replayCount;
}

void PlayPanel::OnTipBtn() {
    GameCtrl* g = PanelCtrl("PlayPanel");
    if (!g) return;
    // This level has a hint panel of its own, so the lookup of the ordinary hint text is left out.
    if (g->curLevelTemplateName == k5JiaoLevel) {
        if (BasePanelUI* p = g->tipPanel5Mao.Get())
            p->Show();
        else
            Log::Warn("PlayPanel: no tipPanel5Mao in the scene");
        return;
    }
    // The hint key is made from the template name and not from the level number, so a level keeps
    // its hint if its place in the order changes.
    std::string text = Localization::Instance()->GetString(TextKey::LevelTip(g->curLevelTemplateName));
    PlayClick();
    // isGetTip tells the hint panel whether the hint has already been unlocked since the overlay
    // was last shown.
    if (auto* tip = dynamic_cast<TipPanel*>(g->tipPanel.Get()))
        tip->Show(text, isGetTip);
    else
        Log::Warn("PlayPanel: no hint panel in the scene");
}

void PlayPanel::OnSkipBtn() {
    PlayClick();
    GameCtrl* g = PanelCtrl("PlayPanel");
    if (!g) return;
    if (BasePanelUI* p = g->skipPanel.Get())
        p->Show();
    else
        Log::Warn("PlayPanel: no skip panel in the scene");
}

LOO_REGISTER(PlayPanel)

}  // namespace loo
