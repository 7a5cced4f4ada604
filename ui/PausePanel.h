#pragma once
// The pause panel: continue, replay, home, sound and rating. Opening it does not
// stop the level.
#include <string>

#include "engine/gui/Image.h"
#include "engine/render/Sprite.h"
#include "game/GameEnums.h"
#include "ui/BasePanelUI.h"

namespace loo {

class PausePanel : public BasePanelUI {
    LOO_COMPONENT(PausePanel, BasePanelUI)
public:
    static void Bind(TypeBuilder<PausePanel>& b);

    SpriteRef spriteAudioOpen;
    SpriteRef spriteAudioClose;
    Ref<Image> buttonAudioImage;
    std::string email;
    Ref<Button> rateBtn, emailBtn, soundBtn, levelBtn, mainBtn, continueBtn, replayBtn;
    EUIType openFromUI = EUIType::Play;

    void Init() override;
    void BtnEvent() override;
    void Show(EUIType fromUI);
    // The base Show opens it as from play.
    void Show() override { Show(EUIType::Play); }
    using BasePanelUI::Show;
    void UpdateSoundBtnImage();

    void OnRate();
    void OnEmail();
    void OnSound();
    void OnContinue();
    void OnReplay();
    void OnMain();
    void OnLevel();
};

}  // namespace loo
