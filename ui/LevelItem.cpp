/*
 * Shows one level's state and starts that level on a press. Init derives the whole look from the
 * controller: the pass mark, the lock, the number and the gift. It also sets isOpen, which OnPress
 * checks before loading. Loading is asynchronous in form: the play panel opens from the callback
 * given to LoadLevel.
 */
#include "ui/LevelItem.h"

#include "engine/core/Log.h"
#include "game/GameCtrl.h"
#include "ui/PanelOps.h"
#include "ui/UISound.h"

namespace loo {

namespace {
void SetActive(const Ref<GameObject>& r, bool on) {
    if (GameObject* g = r.Get()) g->SetActive(on);
}
}  // namespace

void LevelItem::Bind(TypeBuilder<LevelItem>& b) {
    b.state("levelId", &LevelItem::levelId)
        .field("button", &LevelItem::button)
        .field("levelText", &LevelItem::levelText)
        .field("lockObj", &LevelItem::lockObj)
        .state("isOpen", &LevelItem::isOpen)
        .field("giftObj", &LevelItem::giftObj)
        .field("giftNoGetObj", &LevelItem::giftNoGetObj)
        .field("giftGetObj", &LevelItem::giftGetObj)
        .field("passMark", &LevelItem::passMark)
        .field("tempLevelId", &LevelItem::tempLevelId)
        .op("Init", &LevelItem::Init)
        .op("OnPress", &LevelItem::OnPress)
        .op("GetScreenShotLevel", &LevelItem::GetScreenShotLevel);
}

void LevelItem::Start() {
    BtnEvent();
}

void LevelItem::BtnEvent() {
    // BtnEvent is public and Start calls it too; the flag keeps a second call from adding the
    // listener again.
    if (m_bound) return;
    m_bound = true;
    if (Button* b = button.Get()) b->onClick.AddListener(this, "OnPress", [this] { OnPress(); });
}

void LevelItem::Init(int id) {
    GameCtrl* g = PanelCtrl("LevelItem");
    if (!g) return;
    levelId = id;
    // With curMaxLevelId at 5, levels 1 to 4 carry the pass mark, level 5 is open without it, and
    // level 6 is locked.
    SetActive(passMark, id < g->curMaxLevelId);
    if (g->curMaxLevelId >= id) {
        if (Text* t = levelText.Get()) t->SetText(std::to_string(id));
        SetActive(lockObj, false);
        isOpen = true;
        const LevelData* data = g->GetLevelData(id - 1);
        // Ids count from 1 and the lookup from 0. Missing level data is mapped to end(), so it
        // takes the same path as a level without a gift.
        auto gift = data ? g->LevelHatDic.find(data->levelName) : g->LevelHatDic.end();
        if (gift != g->LevelHatDic.end()) {
            int taken = g->GetLevelGift(data->levelName);
            SetActive(giftObj, true);
            SetActive(giftNoGetObj, taken == 0);
            SetActive(giftGetObj, taken == 1);
        } else {
            SetActive(giftObj, false);
        }
    } else {
        SetActive(giftObj, false);
        SetActive(lockObj, true);
        if (Text* t = levelText.Get()) t->SetText("");
        isOpen = false;
    }
}

void LevelItem::OnPress() {
    PlayClick();
    // isOpen starts out false, so a tile that Init has not reached yet ignores presses.
    if (!isOpen) return;
    GameCtrl* g = PanelCtrl("LevelItem");
    if (!g) return;
    // The callback needs the controller, not this tile, and so still works if the tile is gone
    // when loading ends.
    Ref<GameCtrl> ctrl = g;
    g->LoadLevel(levelId, [ctrl] {
        if (GameCtrl* c = ctrl.Get()) c->ShowPlayPanel();
    });
}

void LevelItem::GetScreenShotLevel() {
    GameCtrl* g = PanelCtrl("LevelItem");
    if (!g) return;
    Ref<GameCtrl> ctrl = g;
    g->LoadLevel(tempLevelId, [ctrl] {
        if (GameCtrl* c = ctrl.Get()) c->ShowPlayPanel();
    });
    // The load above used the number before this increment. At 60 nothing more is scheduled, which
    // ends the run.
    if (tempLevelId < 60) {
        ++tempLevelId;
        Invoke("GetScreenShotLevel", 2);
    }
}

LOO_REGISTER(LevelItem)

}  // namespace loo
