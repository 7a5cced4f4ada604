#pragma once
// Asks the player for a rating; its button opens this title's page in the store
// (App Store and Google Play builds) or in the distribution platform's app.
#include "engine/gui/Text.h"
#include "ui/BasePanelUI.h"

namespace loo {

class RateUsPanel : public BasePanelUI {
    LOO_COMPONENT(RateUsPanel, BasePanelUI)
public:
    static void Bind(TypeBuilder<RateUsPanel>& b);

    static constexpr const char* kContent = "留下你的宝贵意见";

    Ref<Button> rateButton;
    Ref<Text> contentText;

    void BtnEvent() override;
    void Show() override;
    using BasePanelUI::Show;
    void Rate();
};

}  // namespace loo
