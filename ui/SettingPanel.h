#pragma once
// The settings panel: the pause panel's buttons (the in-play ones only when opened
// from play) plus the privacy policy and the user agreement.
#include "engine/gui/Text.h"
#include "game/PeloGameData.h"
#include "ui/PausePanel.h"

namespace loo {

class SettingPanel : public PausePanel {
    LOO_COMPONENT(SettingPanel, PausePanel)
public:
    static void Bind(TypeBuilder<SettingPanel>& b);

    Ref<Button> yongHuButton;
    Ref<Text> yongHuText;
    Ref<Button> yinSiButton;
    Ref<Text> yinSiText;
    // The info and join-us panels open from here.
    Ref<Button> infoBtn;
    Ref<Button> joinUsBtn;

    void BtnEvent() override;
    void Show(EUIType fromUI);
    void Show() override { Show(EUIType::Start); }
    using BasePanelUI::Show;
    void UpdateButtonText();

    void OnYinSi();
    void OnYongHu();
    void OnInfo();
    void OnJoinUs();

    // This build's channel: the bootstrap's when it runs, else the app settings'.
    static EChannelType Channel();
};

}  // namespace loo
