/*
 * Fills the level-select grid with one tile per level and shows how many levels are passed. Show
 * sets up the shared background, refreshes the tiles and then makes the panel visible. Tiles are
 * made from a template the first time and reused by index later; each gets its id from the
 * controller's level list and works out its own look in LevelItem::Init.
 */
#include "ui/LevelPanel.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/template/Template.h"
#include "game/GameCtrl.h"
#include "ui/PanelOps.h"
#include "ui/UISound.h"

namespace loo {

void LevelPanel::Bind(TypeBuilder<LevelPanel>& b) {
    b.field("buttonMain", &LevelPanel::buttonMain)
        .field("buttonMore", &LevelPanel::buttonMore)
        .field("gridTsf", &LevelPanel::gridTsf)
        .field("totalStarText", &LevelPanel::totalStarText)
        .state("levelItems", &LevelPanel::levelItems)
        .field("levelItemTemplate", &LevelPanel::levelItemTemplate)
        .field("toiletPos", &LevelPanel::toiletPos)
        .field("unitPos", &LevelPanel::unitPos)
        .op("UpdateLevelItems", &LevelPanel::UpdateLevelItems);
}

void LevelPanel::Init() {
    BasePanelUI::Init();
    Root()->SetActive(false);
    if (levelItemTemplate.empty()) levelItemTemplate.path = kLevelItemTemplate;
}

void LevelPanel::BtnEvent() {
    BasePanelUI::BtnEvent();
    if (Button* b = buttonMain.Get()) b->onClick.AddListener(this, "OnMain", [this] { OnMain(); });
    if (Button* b = buttonMore.Get()) {
        // The button is bound but kept hidden, so OnMore cannot be reached by a press until
        // something activates it.
        b->gameObject()->SetActive(false);
        b->onClick.AddListener(this, "OnMore", [this] { OnMore(); });
    }
}

void LevelPanel::OnMain() {
    PlayClick();
    Log::Error("LevelPanel buttonMain press");
    if (GameCtrl* g = PanelCtrl("LevelPanel")) g->ShowStartPanel();
}

void LevelPanel::OnMore() {
    PlayClick();
    // needs Util::MoreGame (the maker's page of titles in the channel's store)
    Log::Info("LevelPanel: more games asked for; the store opener is not there yet");
}

void LevelPanel::Show() {
    GameCtrl* g = PanelCtrl("LevelPanel");
    if (g) g->ShowUIBG(true, EUIAnimationState::Down, toiletPos, unitPos);
    // Tiles are refreshed before the panel appears, so the player does not see the state of the
    // last visit.
    UpdateLevelItems();
    BasePanelUI::Show();
}

void LevelPanel::UpdateLevelItems() {
    GameCtrl* g = PanelCtrl("LevelPanel");
    if (!g) return;
    // Init first: the tile template is known once the panel is bound.
    EnsureInit();
    int n = g->LevelCount();
    // The count is taken before the loop grows the list. With 3 tiles and 5 levels, indices 0 to 2
    // are reused and 3 and 4 are created. Calling this again with the same levels creates nothing
    // new.
    size_t existing = levelItems.size();
    for (int i = 0; i < n; ++i) {
        if (size_t(i) >= existing) {
            LevelItem* item = CreateLevelItem();
            if (!item) return;  // logged; the rest cannot be made either
            levelItems.push_back(item);
        }
        if (LevelItem* item = levelItems[size_t(i)].Get()) item->Init(g->levelDatas[size_t(i)].id);
    }
    // curMaxLevelId is the highest open level, not yet passed, hence the minus one: level 5 open
    // out of 20 gives "(4/20)".
    if (Text* t = totalStarText.Get()) t->SetText(fmt::format("({}/{})", g->curMaxLevelId - 1, n));
}

LevelItem* LevelPanel::CreateLevelItem() {
    Transform* grid = gridTsf.Get();
    if (!grid) {
        Log::Error("LevelPanel: no grid for the level tiles");
        return nullptr;
    }
    InstantiateOptions opt;
    opt.parent = grid;
    std::vector<TemplateError> errors;
    GameObject* go = Templates::Instantiate(world(), levelItemTemplate.path, opt, &errors);
    if (!go) {
        Log::Error("LevelPanel: tile template {} cannot be loaded", levelItemTemplate.path);
        for (auto& e : errors) Log::Error("  {}", e.ToString());
        return nullptr;
    }
    // Sets the tile's own scale to 1 under the grid, whatever scale the template came with.
    go->transform()->SetLocalScale({1, 1, 1});
    go->SetActive(true);
    auto* item = go->GetComponent<LevelItem>();
    if (!item) {
        Log::Error("LevelPanel: tile template {} has no LevelItem", levelItemTemplate.path);
        // The useless instance is removed from the grid; item is null here, so the caller stops as
        // it does after the other failures.
        world().DestroyImmediate(go);
    }
    return item;
}

LOO_REGISTER(LevelPanel)

}  // namespace loo
