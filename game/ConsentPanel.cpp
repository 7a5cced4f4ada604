/*
 * Fills in the consent dialog's terms, links two document titles in them and passes the player's
 * answer to the caller. BtnEvent registers the titles and the buttons; ShowPrivacyUI then sets the
 * text and callbacks and builds the links again. The link entries outlive the ranges made from
 * them, so the ranges can be rebuilt after a text change.
 */
#include "game/ConsentPanel.h"

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "game/Main.h"
#include "game/UConst.h"

namespace loo {

std::string ReplaceGameName(std::string text, const std::string& name) {
    const std::string key = PrivacyUI::kGameNamePlaceholder;
    // The search goes on after the inserted name, so a name that itself contains "GameName" cannot
    // loop forever: with a 10-byte name put in at 0, it resumes at 10.
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + name.size()))
        text.replace(at, key.size(), name);
    return text;
}

void PrivacyHyperText::Bind(TypeBuilder<PrivacyHyperText>& b) {
    b.readonly("linkEntries", &PrivacyHyperText::entryCount);
}

void PrivacyHyperText::OnClick(const std::string& clickStr, Callback callback) {
    OnClick(clickStr, color, std::move(callback));
}

void PrivacyHyperText::OnClick(const std::string& clickStr, Color linkColor, Callback callback) {
    if (!callback || clickStr.empty()) return;
    entries.push_back({clickStr, linkColor, std::move(callback)});
}

void PrivacyHyperText::AddListeners() {
    // Old ranges go first, so calling this again after a text change does not pile up links.
    Text::RemoveLinks();
    for (const Entry& e : entries) {
        int start = Find(e.ClickStr);
        if (start < 0) continue;  // not in the terms: simply not clickable
        int length = 0;
        // The length is in characters, not bytes. Each of the six characters in 《隐私政策》 takes three
        // bytes in UTF-8, two of them 10xxxxxx continuation bytes that are not counted, so 18
        // bytes give 6.
        for (unsigned char c : e.ClickStr) length += (c & 0xC0) != 0x80;  // code points
        Callback cb = e.callback;
        std::string s = e.ClickStr;
        AddLink(
            start, length, [cb, s](const std::string&) { cb(s); }, e.color);
    }
}

// Drops the entries too, so AddListeners makes no links until OnClick registers some again.
void PrivacyHyperText::RemoveListeners() {
    Text::RemoveLinks();
    entries.clear();
}

void PrivacyUI::Bind(TypeBuilder<PrivacyUI>& b) {
    b.field("hyperText", &PrivacyUI::hyperText)
        .field("hyperColor", &PrivacyUI::hyperColor)
        .field("privacyText", &PrivacyUI::privacyText)
        .field("okButton", &PrivacyUI::okButton)
        .field("okText", &PrivacyUI::okText)
        .field("cancelButton", &PrivacyUI::cancelButton)
        .field("cancelText", &PrivacyUI::cancelText)
        .op("OnOk", &PrivacyUI::OnOk)
        .op("OnCancel", &PrivacyUI::OnCancel);
}

Text* PrivacyUI::Terms() const {
    if (Text* t = privacyText.Get()) return t;
    return hyperText.Get();
}

void PrivacyUI::BtnEvent() {
    BasePanelUI::BtnEvent();
    if (PrivacyHyperText* h = hyperText.Get()) {
        h->OnClick(privacyStr, hyperColor, [](const std::string&) { Device::OpenURL(UConst::PrivacyUrl()); });
        h->OnClick(userAgreementStr, hyperColor,
                   [](const std::string&) { Device::OpenURL(UConst::UserAgreementUrl()); });
        h->AddListeners();
    } else {
        Log::Warn("PrivacyUI: no hypertext label; the documents are not linked");
    }
    if (Button* b = okButton.Get()) b->onClick.AddListener(this, "OnOk", [this] { OnOk(); });
    if (Button* b = cancelButton.Get()) b->onClick.AddListener(this, "OnCancel", [this] { OnCancel(); });
}

void PrivacyUI::OnOk() {
    // A copy: the callback may show the dialog again with new callbacks.
    BtnEventCallBack cb = OKCallBack;
    if (cb) cb();
    Hide();
}

// Leaves the dialog open; hiding it is up to the callback.
void PrivacyUI::OnCancel() {
    if (CancelCallBack) CancelCallBack();
}

void PrivacyUI::ShowPrivacyUI(const std::string& ok, const std::string& cancel, BtnEventCallBack okCallBack,
                              BtnEventCallBack cancelCallBack) {
    EnsureInit();
    const PeloGameData* entry = nullptr;
    if (Main* m = Main::Peek())
        entry = m->GetCurPeloGameData();
    else
        Log::Warn("PrivacyUI: no bootstrap; the title's name is not filled in");
    // Without a bootstrap or a data entry the terms keep the placeholder.
    if (Text* t = Terms(); t && entry) t->SetText(ReplaceGameName(t->text(), entry->name));
    OKCallBack = std::move(okCallBack);
    CancelCallBack = std::move(cancelCallBack);
    // Empty captions leave the labels as they are.
    if (!ok.empty())
        if (Text* t = okText.Get()) t->SetText(ok);
    if (!cancel.empty())
        if (Text* t = cancelText.Get()) t->SetText(cancel);
    // The links follow the text they sit in.
    if (PrivacyHyperText* h = hyperText.Get()) h->AddListeners();
    Show();
}

LOO_REGISTER(PrivacyHyperText)
LOO_REGISTER(PrivacyUI)

}  // namespace loo
