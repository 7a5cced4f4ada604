#pragma once
// Named constants shared across the game: event names, stored keys, asset folders,
// template names. Web addresses are configuration (assets/Config/Settings.json).
#include <string>

namespace loo {

struct UConst {
    // Event-bus names.
    static constexpr const char* Event_Update_Key_Count = "Event_Update_Key_Count";
    static constexpr const char* Event_Get5Mao = "Event_Get5Mao";
    static constexpr const char* Event_LevelId = "Event_LevelId";
    static constexpr const char* Event_VantuLogicFinish = "Vantu_LogicFinish";

    // Keys a level skip costs.
    static constexpr int Value_Skip_NeedKey = 2;

    // Stored keys.
    static constexpr const char* Key_SevenDayCur = "curRewardDay";
    static constexpr const char* Key_SevenDayLastGetReward = "lastGetReward";
    static constexpr const char* EnterGameNumber = "EnterGameNumber_u";
    static constexpr const char* Key_Show_Privacy = "showPrivacy";
    static constexpr const char* Key_SystemLanguage = "systemLanguage";

    // Asset folders and template names.
    static constexpr const char* TipDataImagePath = "UI/Art/AdsImage/";
    static constexpr const char* PeloGameIconPath = "UI/Art/ICON/";
    static constexpr const char* AdsPanel_TemplateName = "AdsPanel";
    static constexpr const char* MessageBoxUI_TemplateName = "MessageBoxUI";
    static constexpr const char* MessageTipUI_TemplateName = "MessageTipUI";
    static constexpr const char* Item_PeloGameItem = "PeloGameItem";

    // Web addresses, read from the settings under these same names; empty when unset.
    static std::string PrivacyUrl();
    static std::string PrivacyUrl_Google();
    static std::string UserAgreementUrl();
    // Any string setting by name; empty when absent or not a string.
    static std::string Setting(const char* key);
};

}  // namespace loo
