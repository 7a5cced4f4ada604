/*
 * Shows a tip by replaying its slide from the beginning and scheduling its own hide, with hideTime
 * used for both.
 */
#include "ui/MessageTipUI.h"

namespace loo {

void MessageTipUI::Bind(TypeBuilder<MessageTipUI>& b) {
    b.field("bgImage", &MessageTipUI::bgImage)
        .field("content", &MessageTipUI::content)
        .field("tweenPos", &MessageTipUI::tweenPos)
        .op("ShowTip", &MessageTipUI::ShowTipText);
}

void MessageTipUI::ShowTip(const std::string& tip, float hideTime) {
    if (TweenPosition* tw = tweenPos.Get()) {
        tw->ResetToBeginning();
        tw->SetDuration(hideTime);
        tw->SetEnabled(true);
        tw->PlayForward();
    }
    Show();
    if (Text* t = content.Get()) t->SetText(tip);
    // Drops the hide still pending from an earlier tip, which would otherwise cut this one short.
    CancelInvoke();
    Invoke("Hide", hideTime);
}

LOO_REGISTER(MessageTipUI)

}  // namespace loo
