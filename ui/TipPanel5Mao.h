#pragma once
// In the level "L_5Jiao" the hint button opens this question instead; its button
// pushes "Event_Get5Mao" for the level's script.
#include "engine/gui/Text.h"
#include "ui/BasePanelUI.h"

namespace loo {

class TipPanel5Mao : public BasePanelUI {
    LOO_COMPONENT(TipPanel5Mao, BasePanelUI)
public:
    static void Bind(TypeBuilder<TipPanel5Mao>& b);

    Ref<Text> contentText;
    Ref<Button> okButton;
    Ref<Text> clickEmptyButtonTtext;
    Ref<Text> okBtnText;

    void Init() override;
    void BtnEvent() override;
    void OnOkBtn();
};

}  // namespace loo
