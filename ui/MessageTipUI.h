#pragma once
// A short tip that slides in and hides itself after a delay. Cached and reused:
// a second tip replaces the text and restarts the slide and the timer.
#include <string>

#include "engine/gui/GuiTweens.h"
#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "ui/BasePanelUI.h"

namespace loo {

class MessageTipUI : public BasePanelUI {
    LOO_COMPONENT(MessageTipUI, BasePanelUI)
public:
    static void Bind(TypeBuilder<MessageTipUI>& b);

    Ref<Image> bgImage;
    Ref<Text> content;
    Ref<TweenPosition> tweenPos;

    void ShowTip(const std::string& tip, float hideTime);
    // The bindable form: the 2 s tip.
    void ShowTipText(const std::string& tip) { ShowTip(tip, 2); }
};

}  // namespace loo
