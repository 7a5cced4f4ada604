/*
 * Turns the platform's version answer into plain strings and runs the dialog that may follow from
 * it. Parsing is tolerant: absent or oddly typed fields become empty strings, and the caller
 * decides what they mean. The panel keeps the two callbacks given to Show and calls them when its
 * buttons are pressed.
 */
#include "platform/VantuUpdate.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace loo {

namespace {

// Accepts a number as well as a string, so 100 and "100" both give "100". Other types, null
// included, count as absent.
std::string Str(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number()) return it->dump();
    return {};
}

}  // namespace

std::optional<CheckUpdateData> ParseCheckUpdate(const nlohmann::json& j) {
    if (!j.is_object()) return std::nullopt;
    CheckUpdateData d;
    d.code = Str(j, "code");
    auto r = j.find("result");
    // Without a result object the optional stays empty, which callers must test before reading it.
    if (r != j.end() && r->is_object()) {
        CheckUpdateResultData res;
        res.msg = Str(*r, "msg");
        res.download_url = Str(*r, "download_url");
        res.force_update = Str(*r, "force_update");
        res.tiptxt = Str(*r, "tiptxt");
        res.last_client_version = Str(*r, "last_client_version");
        d.result = res;
    }
    return d;
}

// "1.2.15" gives 15 and "7" gives 7. "1.2." and "1.2.3b" give 0, because the whole last part has
// to be a number that fits an int.
int LastVersionNumber(const std::string& version) {
    size_t dot = version.rfind('.');
    std::string last = dot == std::string::npos ? version : version.substr(dot + 1);
    int n = 0;
    auto [end, ec] = std::from_chars(last.data(), last.data() + last.size(), n);
    if (ec != std::errc() || end != last.data() + last.size()) return 0;
    return n;
}

void VantuUpdatePanel::Bind(TypeBuilder<VantuUpdatePanel>& b) {
    b.field("uiRoot", &VantuUpdatePanel::uiRoot)
        .field("tipText", &VantuUpdatePanel::tipText)
        .field("okBtn", &VantuUpdatePanel::okBtn)
        .field("cancelBtn", &VantuUpdatePanel::cancelBtn)
        .field("tipStr", &VantuUpdatePanel::tipStr)
        .readonly("isShow", &VantuUpdatePanel::IsShow)
        .op("OnOk", &VantuUpdatePanel::OnOk)
        .op("OnCancel", &VantuUpdatePanel::OnCancel);
}

void VantuUpdatePanel::Start() {
    BindButtons();
}

// Called from both Start and Show, since Show may come first; m_bound keeps the listeners from
// being added twice. The button references must be set before the first call.
void VantuUpdatePanel::BindButtons() {
    if (m_bound) return;
    m_bound = true;
    if (Button* b = okBtn.Get()) b->onClick.AddListener(this, "OnOk", [this] { OnOk(); });
    if (Button* b = cancelBtn.Get()) b->onClick.AddListener(this, "OnCancel", [this] { OnCancel(); });
}

bool VantuUpdatePanel::IsShow() const {
    GameObject* root = uiRoot.Get();
    return root && root->activeInHierarchy();
}

void VantuUpdatePanel::Show(const CheckUpdateData& cud, Callback okCB, Callback cancelCB) {
    BindButtons();
    if (GameObject* root = uiRoot.Get())
        root->SetActive(true);
    else
        Log::Warn("VantuUpdatePanel: no dialog object");
    okCallBack = std::move(okCB);
    cancelCallBack = std::move(cancelCB);
    std::string force = cud.result ? cud.result->force_update : std::string();
    // "1" takes the cancel button away and "2" brings it back; any other value leaves it as it
    // was.
    if (Button* c = cancelBtn.Get()) {
        if (force == "1") c->gameObject()->SetActive(false);
        if (force == "2") c->gameObject()->SetActive(true);
    }
    if (Text* t = tipText.Get())
        t->SetText(cud.result && !cud.result->tiptxt.empty() ? cud.result->tiptxt : tipStr);
}

void VantuUpdatePanel::OnOk() {
    // The dialog stays: a forced update keeps the game covered.
    if (okCallBack) okCallBack();
}

void VantuUpdatePanel::OnCancel() {
    if (cancelCallBack) cancelCallBack();
}

LOO_REGISTER(VantuUpdatePanel)

}  // namespace loo
