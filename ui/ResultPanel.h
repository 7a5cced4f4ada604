#pragma once
// The result screen: on a win it unlocks the next level and hands out the level's
// hat gift once; offers next, replay, home, rating and a support video.
#include "engine/gui/Text.h"
#include "ui/BasePanelUI.h"

namespace loo {

class ResultPanel : public BasePanelUI {
    LOO_COMPONENT(ResultPanel, BasePanelUI)
public:
    static void Bind(TypeBuilder<ResultPanel>& b);

    // The share of results that show the cross-promotion area: a draw above this.
    static constexpr float kMoreGameThreshold = 0.66f;
    static constexpr const char* kThanksToast = "感谢支持";

    Ref<Button> buttonNext;
    Ref<Button> buttonRestart;
    Ref<Button> buttonHome;
    Ref<Button> buttonRestart2;
    Ref<Text> resultText;
    Ref<GameObject> winStarRoot;
    Ref<GameObject> failBianRoot;
    Ref<GameObject> finalLevelRoot;
    Ref<Button> rateBtn;
    Ref<Button> supportBtn;
    Ref<Component> peloGameItem;  // the cross-promotion tile (PeloGameItem)
    Ref<GameObject> moreGameRoot;

    void Init() override;
    void BtnEvent() override;
    void ShowResult(bool result);
    void Hide() override;
    void RestartBtnPress();

    void OnNextBtn();
    void OnHomeBtn();
    void OnRateBtn();
    void OnSupportBtn();

private:
    void HandOutGift();
};

}  // namespace loo
