#pragma once
// Skips the current level for UConst::Value_Skip_NeedKey keys; with too few keys
// it offers a video instead.
#include "engine/gui/Text.h"
#include "ui/BasePanelUI.h"

namespace loo {

class SkipPanel : public BasePanelUI {
    LOO_COMPONENT(SkipPanel, BasePanelUI)
public:
    static void Bind(TypeBuilder<SkipPanel>& b);

    Ref<Button> buttonFreeKey;
    Ref<Button> buttonSkip;
    Ref<Text> needKeyText;

    void Init() override;
    void BtnEvent() override;
    void Show() override;
    using BasePanelUI::Show;

    void OnSkipBtn();
    void OnFreeKeyBtn();
};

}  // namespace loo
