#pragma once
// The level's hint, locked until the player has watched a rewarded video for it.
#include <string>

#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "ui/BasePanelUI.h"

namespace loo {

class TipPanel : public BasePanelUI {
    LOO_COMPONENT(TipPanel, BasePanelUI)
public:
    static void Bind(TypeBuilder<TipPanel>& b);

    Ref<Image> lockImage;
    Ref<Text> tipText;
    Ref<Button> freeTipButton;
    Ref<Text> freeTipButtonText;
    Ref<Text> clickEmptyButtonTtext;
    std::string tip;
    bool isGetTip = false;

    void Init() override;
    void BtnEvent() override;
    void Show(const std::string& tipText, bool getTip);
    using BasePanelUI::Show;
    void Hide() override;

    void OnFreeTipBtn();
};

}  // namespace loo
