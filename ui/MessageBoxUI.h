#pragma once
// A question with one or two buttons. Either button runs its callback, then closes
// and destroys the box.
#include <string>

#include "engine/gui/Text.h"
#include "ui/BasePanelUI.h"

namespace loo {

class MessageBoxUI : public BasePanelUI {
    LOO_COMPONENT(MessageBoxUI, BasePanelUI)
public:
    static void Bind(TypeBuilder<MessageBoxUI>& b);

    Ref<Text> contentText;
    Ref<Button> okButton;
    Ref<Text> okText;
    Ref<Button> cancelButton;
    Ref<Text> cancelText;
    BtnEventCallBack OKCallBack;
    BtnEventCallBack CancelCallBack;

    // Labels in the player's language, before any Show replaces them.
    void Init() override;
    void BtnEvent() override;
    // Hides the refusing button; an empty okText keeps the template's label.
    void ShowMessageOneBtn(const std::string& content, BtnEventCallBack callBack, const std::string& okText);
    // Empty labels keep the template's; the buttons' visibility is left as it is.
    void ShowMessageTwoBtn(const std::string& content, const std::string& ok, const std::string& cancel,
                           BtnEventCallBack okCallBack, BtnEventCallBack cancelCallBack);
    void OnOKBtnClick();
    void OnCancelBtnClick();
    void OnRealse() override;
};

}  // namespace loo
