#pragma once
// The privacy consent dialog shown before the ad and analytics adapters start:
// the terms with the two document titles as links, agree and refuse.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Bind.h"
#include "engine/gui/Text.h"
#include "ui/BasePanelUI.h"

namespace loo {

// A label whose registered substrings become clickable links.
class PrivacyHyperText : public Text {
    LOO_COMPONENT(PrivacyHyperText, Text)
public:
    static void Bind(TypeBuilder<PrivacyHyperText>& b);

    using Callback = std::function<void(const std::string& clickStr)>;
    struct Entry {
        std::string ClickStr;
        Color color;
        Callback callback;
    };
    std::vector<Entry> entries;

    // Ignored without a callback or with an empty string. The first form uses the label's colour.
    void OnClick(const std::string& clickStr, Callback callback);
    void OnClick(const std::string& clickStr, Color linkColor, Callback callback);
    // The entries as clickable ranges of the current text: the first occurrence of each.
    void AddListeners();
    void RemoveListeners();
    int entryCount() const { return int(entries.size()); }
};

class PrivacyUI : public BasePanelUI {
    LOO_COMPONENT(PrivacyUI, BasePanelUI)
public:
    static void Bind(TypeBuilder<PrivacyUI>& b);

    static constexpr const char* privacyStr = "《隐私政策》";
    static constexpr const char* userAgreementStr = "《用户协议》";
    static constexpr const char* kGameNamePlaceholder = "GameName";

    Ref<PrivacyHyperText> hyperText;
    Color hyperColor = Color(0.2f, 0.5f, 1.0f, 1.0f);
    // The terms; none: the hypertext label holds them.
    Ref<Text> privacyText;
    Ref<Button> okButton;
    Ref<Text> okText;
    Ref<Button> cancelButton;
    Ref<Text> cancelText;
    BtnEventCallBack OKCallBack;
    BtnEventCallBack CancelCallBack;

    void BtnEvent() override;
    void ShowPrivacyUI(const std::string& ok, const std::string& cancel, BtnEventCallBack okCallBack,
                       BtnEventCallBack cancelCallBack);
    void OnOk();
    void OnCancel();

private:
    Text* Terms() const;
};

// Every "GameName" in `text` replaced by `name`.
std::string ReplaceGameName(std::string text, const std::string& name);

}  // namespace loo
