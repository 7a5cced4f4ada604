#pragma once
// The gift panels: GiftPanel announces a newly won hat and offers to wear it;
// GiftVideoPanel asks whether to watch a video for the next free hat.
#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "ui/BasePanelUI.h"

namespace loo {

class GiftPanel : public BasePanelUI {
    LOO_COMPONENT(GiftPanel, BasePanelUI)
public:
    static void Bind(TypeBuilder<GiftPanel>& b);

    Ref<Button> wearBtn;
    Ref<Button> okButton;
    Ref<Image> hatIcon;
    int curHatId = -1;

    void Init() override;
    void BtnEvent() override;
    void ShowGift(int hatId);
    void OnOk();
    void OnWear();
};

class GiftVideoPanel : public BasePanelUI {
    LOO_COMPONENT(GiftVideoPanel, BasePanelUI)
public:
    static void Bind(TypeBuilder<GiftVideoPanel>& b);

    Ref<Button> okBtn;
    Ref<Button> cancelBtn;
    Ref<Text> tipText;

    void Init() override;
    void BtnEvent() override;
    void OnOk();
    void OnCancel();
    // The video's reward: the next free hat, announced.
    void GrantVideoHat();
};

}  // namespace loo
