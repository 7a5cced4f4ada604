#include "ui/SkipPanel.h"

#include "engine/core/Log.h"
#include "engine/template/Template.h"
#include "game/GameCtrl.h"
#include "game/UConst.h"
#include "platform/SDKManager.h"
#include "ui/PanelOps.h"
#include "ui/PlayPanel.h"
#include "ui/UISound.h"

namespace loo {

void SkipPanel::Bind(TypeBuilder<SkipPanel>& b) {
    b.field("buttonFreeKey", &SkipPanel::buttonFreeKey)
        .field("buttonSkip", &SkipPanel::buttonSkip)
        .field("needKeyText", &SkipPanel::needKeyText)
        .op("OnSkipBtn", &SkipPanel::OnSkipBtn)
        .op("OnFreeKeyBtn", &SkipPanel::OnFreeKeyBtn);
}

void SkipPanel::Init() {
    BasePanelUI::Init();
    Root()->SetActive(false);
}

void SkipPanel::BtnEvent() {
    BasePanelUI::BtnEvent();
    if (Button* b = buttonSkip.Get()) b->onClick.AddListener(this, "OnSkipBtn", [this] { OnSkipBtn(); });
    if (Button* b = buttonFreeKey.Get())
        b->onClick.AddListener(this, "OnFreeKeyBtn", [this] { OnFreeKeyBtn(); });
}

void SkipPanel::Show() {
    BasePanelUI::Show();
    GameCtrl* g = PanelCtrl("SkipPanel");
    int keys = g ? g->keyCount : 0;
    bool enough = keys >= UConst::Value_Skip_NeedKey;
    if (Button* b = buttonSkip.Get()) b->gameObject()->SetActive(enough);
    if (Button* b = buttonFreeKey.Get()) b->gameObject()->SetActive(!enough);
}

void SkipPanel::OnSkipBtn() {
    GameCtrl* g = PanelCtrl("SkipPanel");
    if (!g) return;
    int next = g->curLevelId + 1;
    // On the last level there is nothing to skip to: the keys stay with the player.
    const LevelData* data = g->GetLevelData(g->curLevelId);
    if (!data) {
        Log::Info("SkipPanel: level {} is the last; nothing to skip to, no keys spent", g->curLevelId);
        return;
    }
    // A next level that cannot be loaded would take the keys and leave no level.
    if (Templates::AssetFile(GameCtrl::LEVEL_FOLDER + data->levelName).empty()) {
        Log::Error("SkipPanel: level {} ({}) has no template; no keys spent", next, data->levelName);
        return;
    }
    // Too few keys: UseKey shows its tip and spends nothing; nothing is skipped either.
    if (!g->UseKey(UConst::Value_Skip_NeedKey)) return;
    g->SetMaxLevel(next, false);
    Ref<SkipPanel> self = this;
    Ref<GameCtrl> ctrl = g;
    g->LoadLevel(next, [self, ctrl] {
        GameCtrl* c = ctrl.Get();
        if (!c) return;
        if (auto* play = dynamic_cast<PlayPanel*>(c->playPanel.Get())) play->replayCount = 0;
        c->ShowPlayPanel();
        if (SkipPanel* p = self.Get()) p->Hide();
    });
}

void SkipPanel::OnFreeKeyBtn() {
    PlayClick();
    Ref<SkipPanel> self = this;
    // The video grants no keys here: it only looks at the count again.
    SDKManager::Instance()->ShowRewardVideo([self] {
        if (SkipPanel* p = self.Get()) p->Show();
    });
}

LOO_REGISTER(SkipPanel)

}  // namespace loo
