// Switching between the home screen, level select, play and the menu backdrop.
#include "actors/NPCAnimation.h"
#include "actors/UnitHat.h"
#include "engine/core/Log.h"
#include "game/GameCtrl.h"

namespace loo {

// A panel that is not there is a scene fault, reported once per name, not at every switch.
BasePanelUI* GameCtrl::ScenePanel(const Ref<BasePanelUI>& p, const char* name) {
    if (BasePanelUI* panel = p.Get()) return panel;
    // insert reports true only for a name not yet in the set, which limits the warning to one. The
    // name is the key, so each panel needs its own, spelled alike at every call.
    if (m_missingReported.insert(name).second) Log::Warn("GameCtrl: no {} in the scene; skipped", name);
    return nullptr;
}

void GameCtrl::HidePanel(const Ref<BasePanelUI>& p, const char* name) {
    if (BasePanelUI* panel = ScenePanel(p, name)) panel->Hide();
}

void GameCtrl::ShowPanel(const Ref<BasePanelUI>& p, const char* name) {
    if (BasePanelUI* panel = ScenePanel(p, name)) panel->Show();
}

void GameCtrl::ShowStartPanel() {
    HidePanel(hatPanel, "hatPanel");
    HidePanel(levelPanel, "levelPanel");
    HidePanel(resultPanel, "resultPanel");
    HidePanel(playPanel, "playPanel");
    HidePanel(settingPanel, "settingPanel");
    HidePanel(pausePanel, "pausePanel");
    ShowPanel(startPanel, "startPanel");
    gameState = EGameState::Menu;
}

// Leaves the hat, setting and pause panels as they are, unlike ShowStartPanel.
void GameCtrl::ShowLevelPanel() {
    HidePanel(startPanel, "startPanel");
    HidePanel(resultPanel, "resultPanel");
    HidePanel(playPanel, "playPanel");
    ShowPanel(levelPanel, "levelPanel");
    gameState = EGameState::Menu;
}

// The state becomes Game before the panel is shown, so code run by its Show already sees the new
// state. The two menu screens set theirs last.
void GameCtrl::ShowPlayPanel() {
    HidePanel(startPanel, "startPanel");
    HidePanel(levelPanel, "levelPanel");
    HidePanel(resultPanel, "resultPanel");
    gameState = EGameState::Game;
    ShowPanel(playPanel, "playPanel");
}

void GameCtrl::ShowShopPanel() {
    ShowPanel(shopPanel, "shopPanel");
}

void GameCtrl::ShowInfoPanel() {
    ShowPanel(infoPanel, "infoPanel");
}

// Both positions are applied even when hiding. The hat sprite is refreshed only when showing, to
// pick up a hat changed in the meantime.
void GameCtrl::ShowUIBG(bool show, EUIAnimationState, Vec3 maTongPos, Vec3 unitPos) {
    if (GameObject* bg = uiBG.Get())
        bg->SetActive(show);
    else
        Log::Warn("GameCtrl: no uiBG");
    if (Transform* t = maTong.Get()) t->SetPosition(maTongPos);
    if (Transform* t = uiUnit.Get()) t->SetPosition(unitPos);
    if (!show) return;
    if (UnitHat* hat = uiBGHat.Get()) hat->UpdateHatSprite();
}

// Covers -1 for no hat as well as ids beyond the sprites assigned in the scene; both give an empty
// sprite.
SpriteRef GameCtrl::GetHatSpriteByID(int id) const {
    if (id < 0 || id >= int(hatSprites.size())) return {};
    return hatSprites[size_t(id)];
}

}  // namespace loo
