#pragma once
// The wardrobe: all hats as tiles (owned in colour, the rest as silhouettes), the
// figure behind its door, take-off and back buttons, and a free hat for a video.
#include <vector>

#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "ui/BasePanelUI.h"
#include "ui/UIAssets.h"

namespace loo {

class HatPanel;
class UnitHat;
class UIHatBgDoor;

class HatItem : public Behaviour {
    LOO_COMPONENT(HatItem, Behaviour)
public:
    static void Bind(TypeBuilder<HatItem>& b);

    Ref<Image> hatIcon;
    int hatId = -1;
    Ref<Button> btn;
    bool isHave = false;
    Ref<HatPanel> hatPanel;

    void Init(int id, HatPanel* hp);
    void OnBtnClick();
    void Start() override;
};

class HatPanel : public BasePanelUI {
    LOO_COMPONENT(HatPanel, BasePanelUI)
public:
    static void Bind(TypeBuilder<HatPanel>& b);

    static constexpr const char* kItemTemplate = "UI/HatItem";

    Ref<Button> removeBtn;
    Ref<Text> removeBtnText;
    Ref<Text> progressText;
    Ref<Button> backBtn;
    Ref<Text> backBtnText;
    TransformRef gridTsf;
    std::vector<Ref<HatItem>> hatItems;
    UITemplateRef hatItemTemplate;
    Ref<UnitHat> unitHat;
    Ref<UIHatBgDoor> door;
    Ref<GameObject> uiHatBgBox;
    Ref<Button> giftBtn;
    Ref<Text> giftBtnText;

    void Init() override;
    void BtnEvent() override;
    void Show() override;
    using BasePanelUI::Show;
    void Hide() override;
    void UpdateHatItems();
    HatItem* CreateHatItem();
    void OnRemoveBtnPress();
    void OnBackBtnPress();
    void OnGiftBtnPress();
    // Owned hats, for the driver and tests.
    int ItemCount() const { return int(hatItems.size()); }
};

}  // namespace loo
