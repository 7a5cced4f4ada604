/*
 * Runs the wardrobe, where hats are viewed, put on, taken off and won. HatPanel::Show brings
 * everything up to date from the controller: the tiles, the figure, the door, the counter and the
 * offer of a free hat. Tiles are created on first need and reused afterwards, each initialised
 * again with its hat id. A press on an owned tile sets the controller's current hat at once, while
 * the figure follows through the door's callback.
 */
#include "ui/HatPanel.h"

#include <fmt/format.h>

#include <algorithm>

#include "actors/UnitHat.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/template/Template.h"
#include "game/GameCtrl.h"
#include "ui/PanelOps.h"
#include "ui/UIHatBgDoor.h"
#include "ui/UISound.h"

namespace loo {

namespace {
bool Owns(const GameCtrl& g, int id) {
    return std::find(g.haveHatList.begin(), g.haveHatList.end(), id) != g.haveHatList.end();
}
}  // namespace

void HatItem::Bind(TypeBuilder<HatItem>& b) {
    b.field("hatIcon", &HatItem::hatIcon)
        .field("btn", &HatItem::btn)
        .state("hatId", &HatItem::hatId)
        .state("isHave", &HatItem::isHave)
        .op("OnBtnClick", &HatItem::OnBtnClick);
}

void HatItem::Start() {
    if (Button* b = btn.Get()) b->onClick.AddListener(this, "OnBtnClick", [this] { OnBtnClick(); });
}

// Runs again on the same tile each time the wardrobe opens, so ownership and tint are worked out
// afresh. Black tint turns the sprite into a silhouette, white leaves its colours as they are.
// Without a controller the tile counts as not owned and has no picture.
void HatItem::Init(int id, HatPanel* hp) {
    hatId = id;
    hatPanel = hp;
    GameCtrl* g = PanelCtrl("HatItem");
    isHave = g && Owns(*g, id);
    if (Image* icon = hatIcon.Get()) {
        icon->sprite = g ? g->GetHatSpriteByID(id) : SpriteRef{};
        icon->color = isHave ? Color::White() : Color::Black();
    }
}

void HatItem::OnBtnClick() {
    PlayClick();
    if (!isHave) return;
    GameCtrl* g = PanelCtrl("HatItem");
    if (!g) return;
    g->SetCurHat(hatId);
    HatPanel* hp = hatPanel.Get();
    if (!hp) return;
    Ref<HatPanel> panel = hp;
    // The current hat has already changed by now; this step just redraws the figure. It is handed
    // to the door when there is one and run directly otherwise, so the hat appears in both cases.
    auto change = [panel] {
        if (HatPanel* p = panel.Get())
            if (UnitHat* h = p->unitHat.Get()) h->UpdateHatSprite();
    };
    if (UIHatBgDoor* d = hp->door.Get())
        d->ShowAndHide(change);
    else
        change();
}

void HatPanel::Bind(TypeBuilder<HatPanel>& b) {
    b.field("removeBtn", &HatPanel::removeBtn)
        .field("removeBtnText", &HatPanel::removeBtnText)
        .field("progressText", &HatPanel::progressText)
        .field("backBtn", &HatPanel::backBtn)
        .field("backBtnText", &HatPanel::backBtnText)
        .field("gridTsf", &HatPanel::gridTsf)
        .field("hatItemTemplate", &HatPanel::hatItemTemplate)
        .field("unitHat", &HatPanel::unitHat)
        .field("door", &HatPanel::door)
        .field("uiHatBgBox", &HatPanel::uiHatBgBox)
        .field("giftBtn", &HatPanel::giftBtn)
        .field("giftBtnText", &HatPanel::giftBtnText)
        .readonly("itemCount", &HatPanel::ItemCount)
        .op("OnRemoveBtnPress", &HatPanel::OnRemoveBtnPress)
        .op("OnBackBtnPress", &HatPanel::OnBackBtnPress)
        .op("OnGiftBtnPress", &HatPanel::OnGiftBtnPress);
}

void HatPanel::Init() {
    BasePanelUI::Init();
    Root()->SetActive(false);
    // A path set on the component wins; the built-in one fills in when it is empty.
    if (hatItemTemplate.path.empty()) hatItemTemplate.path = kItemTemplate;
}

void HatPanel::BtnEvent() {
    BasePanelUI::BtnEvent();
    if (Button* b = removeBtn.Get()) b->onClick.AddListener(this, "OnRemove", [this] { OnRemoveBtnPress(); });
    if (Button* b = backBtn.Get()) b->onClick.AddListener(this, "OnBack", [this] { OnBackBtnPress(); });
    if (Button* b = giftBtn.Get()) b->onClick.AddListener(this, "OnGift", [this] { OnGiftBtnPress(); });
}

void HatPanel::Show() {
    // Init switches the root off, so it must be finished before the base class shows the panel.
    EnsureInit();
    BasePanelUI::Show();
    GameCtrl* g = PanelCtrl("HatPanel");
    if (!g) return;
    g->ShowUIBG(false, EUIAnimationState::Move, Vec3{}, Vec3{});
    if (GameObject* bg = g->uiHatBg.Get()) bg->SetActive(true);
    UpdateHatItems();
    if (UnitHat* h = unitHat.Get()) h->UpdateHatSprite();
    if (UIHatBgDoor* d = door.Get()) d->ResetDoor();
    // Opening the wardrobe counts as having seen the new hat.
    g->haveNewHat = false;
    if (Text* t = progressText.Get())
        t->SetText(fmt::format("({}/{})", g->haveHatList.size(), GameCtrl::HAT_COUNT));
    // A negative id means that no video hat is left. The gift button and uiHatBgBox then trade
    // places, one being active exactly when the other is not.
    bool noVideoHat = g->GetVideoGiftHatId() < 0;
    if (Button* b = giftBtn.Get()) b->gameObject()->SetActive(!noVideoHat);
    if (GameObject* box = uiHatBgBox.Get()) box->SetActive(noVideoHat);
}

void HatPanel::Hide() {
    BasePanelUI::Hide();
    if (GameCtrl* g = GameCtrl::Peek())
        if (GameObject* bg = g->uiHatBg.Get()) bg->SetActive(false);
}

void HatPanel::UpdateHatItems() {
    // Drops tiles destroyed from outside, so the index stays the hat id.
    std::erase_if(hatItems, [](const Ref<HatItem>& r) { return r.Get() == nullptr; });
    // Taken once, after the cleanup and before the loop adds tiles. With five tiles of which
    // number 2 was destroyed, four remain: the old number 3 moves to index 2 and becomes hat 2,
    // and creation starts at id 4.
    const int existing = int(hatItems.size());
    for (int id = 0; id < GameCtrl::HAT_COUNT; ++id) {
        if (id >= existing) {
            HatItem* item = CreateHatItem();
            // The tiles made so far stay in use, and the next Show tries again from the first
            // missing id.
            if (!item) return;
            hatItems.emplace_back(item);
        }
        hatItems[size_t(id)]->Init(id, this);
    }
}

HatItem* HatPanel::CreateHatItem() {
    Transform* grid = gridTsf.Get();
    if (!grid) {
        Log::Error("HatPanel: no grid for the hat tiles");
        return nullptr;
    }
    InstantiateOptions opt;
    opt.parent = grid;
    std::vector<TemplateError> errors;
    GameObject* go = Templates::Instantiate(world(), hatItemTemplate.path, opt, &errors);
    HatItem* item = go ? go->GetComponent<HatItem>() : nullptr;
    if (!item) {
        Log::Error("HatPanel: template {:?} gives no hat tile", hatItemTemplate.path);
        // An instance without a HatItem would stay in the grid as a dead tile that hatItems does
        // not know about, so it is destroyed here.
        if (go) world().DestroyImmediate(go);
        return nullptr;
    }
    go->transform()->SetLocalScale(Vec3{1, 1, 1});
    go->SetActive(true);
    return item;
}

void HatPanel::OnRemoveBtnPress() {
    PlayClick();
    // Passing -1 as the hat id means no hat. The figure is redrawn right away, without the door.
    if (GameCtrl* g = PanelCtrl("HatPanel")) g->SetCurHat(-1);
    if (UnitHat* h = unitHat.Get()) h->UpdateHatSprite();
}

void HatPanel::OnBackBtnPress() {
    PlayClick();
    if (GameCtrl* g = PanelCtrl("HatPanel")) g->ShowStartPanel();
}

void HatPanel::OnGiftBtnPress() {
    PlayClick();
    GameCtrl* g = PanelCtrl("HatPanel");
    if (!g) return;
    // A reward earned there comes back through GiftVideoPanel::GrantVideoHat, which calls Show on
    // this panel again and so updates the tiles.
    if (BasePanelUI* p = g->giftVideoPanel.Get())
        p->Show();
    else
        Log::Warn("HatPanel: no gift video panel in the scene");
}

LOO_REGISTER(HatItem)
LOO_REGISTER(HatPanel)

}  // namespace loo
