/*
 * Fills a message box with its text, labels and callbacks, and runs the callback of the pressed
 * button before closing the box. Init sets the default labels, and a Show replaces one only when
 * given a non-empty string. Both Show methods call EnsureInit first, so that the defaults cannot
 * land on top of the caller's labels. The callbacks stay in the box until OnRealse clears them.
 */
#include "ui/MessageBoxUI.h"

#include "services/Localization.h"
#include "services/TextKeys.h"

namespace loo {

void MessageBoxUI::Bind(TypeBuilder<MessageBoxUI>& b) {
    b.field("contentText", &MessageBoxUI::contentText)
        .field("okButton", &MessageBoxUI::okButton)
        .field("okText", &MessageBoxUI::okText)
        .field("cancelButton", &MessageBoxUI::cancelButton)
        .field("cancelText", &MessageBoxUI::cancelText)
        .op("OnOKBtnClick", &MessageBoxUI::OnOKBtnClick)
        .op("OnCancelBtnClick", &MessageBoxUI::OnCancelBtnClick);
}

void MessageBoxUI::Init() {
    BasePanelUI::Init();
    // The key is tested first, so a label with no localized string keeps the text of the template.
    Localization* loc = Localization::Instance();
    if (Text* t = okText.Get(); t && loc->HasKey(TextKey::ButtonOk))
        t->SetText(loc->GetString(TextKey::ButtonOk));
    if (Text* t = cancelText.Get(); t && loc->HasKey(TextKey::ButtonCancel))
        t->SetText(loc->GetString(TextKey::ButtonCancel));
}

void MessageBoxUI::BtnEvent() {
    BasePanelUI::BtnEvent();
    if (Button* b = okButton.Get()) b->onClick.AddListener(this, "OnOKBtnClick", [this] { OnOKBtnClick(); });
    if (Button* b = cancelButton.Get())
        b->onClick.AddListener(this, "OnCancelBtnClick", [this] { OnCancelBtnClick(); });
}

void MessageBoxUI::ShowMessageOneBtn(const std::string& content, BtnEventCallBack callBack,
                                     const std::string& ok) {
    EnsureInit();
    OKCallBack = std::move(callBack);
    if (Text* t = contentText.Get()) t->SetText(content);
    if (Button* b = cancelButton.Get()) b->gameObject()->SetActive(false);
    // The one button in the middle of the box.
    if (Button* b = okButton.Get())
        if (RectTransform* rt = RectTransform::Of(b->gameObject()))
            rt->SetAnchoredPosition({0, rt->anchoredPosition().y});
    if (!ok.empty())
        if (Text* t = okText.Get()) t->SetText(ok);
}

// Here the labels come before the callbacks, while the one-button form takes its callback before
// the label.
void MessageBoxUI::ShowMessageTwoBtn(const std::string& content, const std::string& ok,
                                     const std::string& cancel, BtnEventCallBack okCallBack,
                                     BtnEventCallBack cancelCallBack) {
    EnsureInit();
    OKCallBack = std::move(okCallBack);
    CancelCallBack = std::move(cancelCallBack);
    if (Text* t = contentText.Get()) t->SetText(content);
    if (!ok.empty())
        if (Text* t = okText.Get()) t->SetText(ok);
    if (!cancel.empty())
        if (Text* t = cancelText.Get()) t->SetText(cancel);
}

// With no callback set, the press just closes the box.
void MessageBoxUI::OnOKBtnClick() {
    // A copy: the callback may open another box or close this one.
    if (BtnEventCallBack cb = OKCallBack) cb();
    OnClose();
}

// Copies the callback for the same reason as OnOKBtnClick, and also closes the box when none is
// set.
void MessageBoxUI::OnCancelBtnClick() {
    if (BtnEventCallBack cb = CancelCallBack) cb();
    OnClose();
}

void MessageBoxUI::OnRealse() {
    BasePanelUI::OnRealse();
    // Clearing the callbacks also lets go of whatever their closures captured.
    OKCallBack = nullptr;
    CancelCallBack = nullptr;
}

LOO_REGISTER(MessageBoxUI)

}  // namespace loo
