/*
 * Binds the two message panels and prepares the sliding one: Init puts it at fromPos and hands
 * both ends of the path to its tween, which stays disabled until other code starts it.
 */
#include "ui/MessageAdsUI.h"

namespace loo {

void MessageAdsUI::Bind(TypeBuilder<MessageAdsUI>&) {}

void MessageAdsTweenUI::Bind(TypeBuilder<MessageAdsTweenUI>& b) {
    b.field("fromPos", &MessageAdsTweenUI::fromPos)
        .field("toPos", &MessageAdsTweenUI::toPos)
        .field("adsBtn", &MessageAdsTweenUI::adsBtn)
        .field("tweenPosition", &MessageAdsTweenUI::tweenPosition)
        .op("OnAdsBtnClick", &MessageAdsTweenUI::OnAdsBtnClick);
}

void MessageAdsTweenUI::Init() {
    BasePanelUI::Init();
    // Both ends are world positions, so the tween below is switched to world space to match.
    transform()->SetPosition(fromPos);
    if (TweenPosition* tw = tweenPosition.Get()) {
        tw->from = fromPos;
        tw->to = toPos;
        tw->worldSpace = true;
        // Played by whoever shows the panel, not by itself.
        tw->SetEnabled(false);
    }
}

void MessageAdsTweenUI::BtnEvent() {
    BasePanelUI::BtnEvent();
    if (Button* b = adsBtn.Get()) b->onClick.AddListener(this, "OnAdsBtnClick", [this] { OnAdsBtnClick(); });
}

LOO_REGISTER(MessageAdsUI)
LOO_REGISTER(MessageAdsTweenUI)

}  // namespace loo
