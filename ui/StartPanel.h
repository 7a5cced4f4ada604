#pragma once
// The home screen: title, the start button (the highest unlocked level), the key
// count, the hat, level-select and settings buttons, the age-rating notice, the
// version label and two development switches.
#include <string>

#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "engine/math/Vec.h"
#include "game/core/EventManager.h"
#include "ui/BasePanelUI.h"

namespace loo {

class StartPanel : public BasePanelUI {
    LOO_COMPONENT(StartPanel, BasePanelUI)
public:
    static void Bind(TypeBuilder<StartPanel>& b);

    Ref<Button> ageTipBtn;
    Ref<Button> button_openAllLevel;
    Ref<Button> button_hideInterAds;
    Ref<Text> button_hideInterAdsText;
    Ref<Button> button_setting;
    Ref<Button> button_start;
    Ref<Button> button_level;
    Ref<Text> startText;
    Ref<Button> button_hat;
    // Open the seven-day reward and the shop over the home screen.
    Ref<Button> button_sevenDay;
    Ref<Button> button_shop;
    Ref<Text> gameTitle;
    Ref<Image> gameTitleImage;
    Ref<Image> newHatRedPoint;
    Ref<Text> keyCountText;
    Ref<Text> versionText;
    Vec3 uiUnitPos{-4, -3.09f, 0};
    Vec3 toiletPos{5.08f, -2.1f, 0};

    void Init() override;
    void BtnEvent() override;
    void Show() override;
    using BasePanelUI::Show;

    void SetTitle();
    void UpdateStartText();
    // The event-bus handler of "Event_Update_Key_Count".
    void UpdateKeyCount(const Object* sender, const PeloEvent::Event* e);
    void RefreshKeyCount() { UpdateKeyCount(nullptr, nullptr); }
    void UpdateHideInterAdsText();
    void OnLanguageChange();

    // The start label for a highest unlocked level of a catalogue of `levels`.
    static std::string StartLabel(int curMaxLevelId, int levels, const std::string& playText);

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnStart();
    void OnHat();
    void OnLevel();
    void OnSetting();
    void OnSevenDay();
    void OnShop();
    void OnHideInterAds();
    void OnOpenAllLevel();
    void OnAgeTip();
};

}  // namespace loo
