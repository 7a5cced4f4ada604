#pragma once
// Two bare message panels: MessageAdsUI has only the close button; MessageAdsTweenUI
// adds an ad button and a slide between two world positions that it does not play
// by itself. No flow of the game shows either.
#include "engine/gui/GuiTweens.h"
#include "engine/math/Vec.h"
#include "ui/BasePanelUI.h"

namespace loo {

class MessageAdsUI : public BasePanelUI {
    LOO_COMPONENT(MessageAdsUI, BasePanelUI)
public:
    static void Bind(TypeBuilder<MessageAdsUI>& b);
};

class MessageAdsTweenUI : public BasePanelUI {
    LOO_COMPONENT(MessageAdsTweenUI, BasePanelUI)
public:
    static void Bind(TypeBuilder<MessageAdsTweenUI>& b);

    Vec3 fromPos;
    Vec3 toPos;
    Ref<Button> adsBtn;
    Ref<TweenPosition> tweenPosition;

    void Init() override;
    void BtnEvent() override;
    // The ad button has no action.
    void OnAdsBtnClick() {}
};

}  // namespace loo
