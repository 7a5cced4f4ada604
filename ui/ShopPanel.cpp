#include "ui/ShopPanel.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/template/Template.h"
#include "game/GameCtrl.h"
#include "ui/PanelOps.h"

namespace loo {

void ShopItem::Bind(TypeBuilder<ShopItem>& b) {
    b.field("priceText", &ShopItem::priceText)
        .field("countText", &ShopItem::countText)
        .field("buyButton", &ShopItem::buyButton)
        .state("isFree", &ShopItem::isFree)
        .op("SetPrice", &ShopItem::SetPrice)
        .op("OnBuyButtonPress", &ShopItem::OnBuyButtonPress);
}

void ShopItem::Init(ShopData d) {
    data = std::move(d);
    SetPrice(data.price);
    if (Text* t = countText.Get()) t->SetText(fmt::format("x{}", data.count));
    if (Button* b = buyButton.Get()) {
        b->onClick.entries().clear();
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(this, "OnBuyButtonPress", [this] { OnBuyButtonPress(); });
    }
}

void ShopItem::SetPrice(int price) {
    if (price <= 0) {
        isFree = true;
        if (Text* t = priceText.Get()) t->SetText(kAdsPrice);
        gameObject()->SetActive(true);
    } else {
        isFree = false;
        if (Text* t = priceText.Get()) t->SetText(fmt::format("{}$", price));
    }
}

void ShopItem::OnBuyButtonPress() {
    // No store in this build: the offers are shown only.
    Log::Info("ShopItem: offer {} is not for sale in this build", data.id);
}

void ShopPanel::Bind(TypeBuilder<ShopPanel>& b) {
    b.field("gridTsf", &ShopPanel::gridTsf)
        .field("shopItemTemplate", &ShopPanel::shopItemTemplate)
        .readonly("itemCount", &ShopPanel::ItemCount)
        .op("UpdateLevelItems", &ShopPanel::UpdateLevelItems);
}

void ShopPanel::Init() {
    BasePanelUI::Init();
    Root()->SetActive(false);
}

void ShopPanel::Show() {
    EnsureInit();
    UpdateLevelItems();
    BasePanelUI::Show();
}

void ShopPanel::UpdateLevelItems() {
    GameCtrl* g = PanelCtrl("ShopPanel");
    if (!g || g->shopDatas.empty()) return;
    std::erase_if(shopItems, [](const Ref<ShopItem>& r) { return r.Get() == nullptr; });
    for (size_t i = 0; i < g->shopDatas.size(); ++i) {
        if (i >= shopItems.size()) {
            ShopItem* item = CreateShopItem();
            if (!item) return;
            shopItems.emplace_back(item);
        }
        shopItems[i]->Init(g->shopDatas[i]);
    }
}

ShopItem* ShopPanel::CreateShopItem() {
    Transform* grid = gridTsf.Get();
    if (!grid || shopItemTemplate.path.empty()) {
        Log::Error("ShopPanel: no grid or row template");
        return nullptr;
    }
    InstantiateOptions opt;
    opt.parent = grid;
    GameObject* go = Templates::Instantiate(world(), shopItemTemplate.path, opt);
    ShopItem* item = go ? go->GetComponent<ShopItem>() : nullptr;
    if (!item) {
        Log::Error("ShopPanel: template {:?} gives no shop row", shopItemTemplate.path);
        if (go) world().DestroyImmediate(go);
        return nullptr;
    }
    go->transform()->SetLocalScale(Vec3{1, 1, 1});
    go->SetActive(true);
    return item;
}

LOO_REGISTER(ShopItem)
LOO_REGISTER(ShopPanel)

}  // namespace loo
