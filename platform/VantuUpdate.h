#pragma once
// The platform's version answer and the update dialog it may open.
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Bind.h"
#include "engine/gui/Button.h"
#include "engine/gui/Text.h"

namespace loo {

struct CheckUpdateResultData {
    std::string msg;
    std::string download_url;
    std::string force_update;  // "-1" none, "1" forced, "2" optional
    std::string tiptxt;
    std::string last_client_version;  // dotted; the last part is the version number
};

struct CheckUpdateData {
    std::string code;
    std::optional<CheckUpdateResultData> result;
};

// None when the answer is not a JSON object. Strings may come as numbers.
std::optional<CheckUpdateData> ParseCheckUpdate(const nlohmann::json& j);
// The last dotted part of a version as a number; 0 when it is not one.
int LastVersionNumber(const std::string& version);

class VantuUpdatePanel : public Behaviour {
    LOO_COMPONENT(VantuUpdatePanel, Behaviour)
public:
    static void Bind(TypeBuilder<VantuUpdatePanel>& b);

    using Callback = std::function<void()>;

    Ref<GameObject> uiRoot;
    Ref<Text> tipText;
    Ref<Button> okBtn;
    Ref<Button> cancelBtn;
    std::string tipStr = "新版本内容已更新，请前往官方授权渠道VantuApp下载更新！";
    Callback okCallBack;
    Callback cancelCallBack;

    void Show(const CheckUpdateData& cud, Callback okCB, Callback cancelCB);
    void OnOk();
    void OnCancel();
    bool IsShow() const;

    void Start() override;

private:
    void BindButtons();
    bool m_bound = false;
};

}  // namespace loo
