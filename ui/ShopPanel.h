#pragma once
// The shop: one row per key offer of the controller's shopDatas. Buying grants
// nothing yet; the rows only show the offers.
#include <vector>

#include "engine/gui/Text.h"
#include "game/LevelData.h"
#include "ui/BasePanelUI.h"
#include "ui/UIAssets.h"

namespace loo {

class ShopItem : public Behaviour {
    LOO_COMPONENT(ShopItem, Behaviour)
public:
    static void Bind(TypeBuilder<ShopItem>& b);

    static constexpr const char* kAdsPrice = "<color=#FF0000>Ads</color>";

    Ref<Text> priceText;
    Ref<Text> countText;
    Ref<Button> buyButton;
    ShopData data;
    bool isFree = false;

    void Init(ShopData d);
    void SetPrice(int price);
    void OnBuyButtonPress();
};

class ShopPanel : public BasePanelUI {
    LOO_COMPONENT(ShopPanel, BasePanelUI)
public:
    static void Bind(TypeBuilder<ShopPanel>& b);

    std::vector<Ref<ShopItem>> shopItems;
    TransformRef gridTsf;
    UITemplateRef shopItemTemplate;

    void Init() override;
    void Show() override;
    using BasePanelUI::Show;
    void UpdateLevelItems();
    ShopItem* CreateShopItem();
    int ItemCount() const { return int(shopItems.size()); }
};

}  // namespace loo
