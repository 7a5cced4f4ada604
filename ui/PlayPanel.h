#pragma once
// The in-level overlay: the level's name (a puzzle button in "L_LevelId"), the
// pause, replay and hint buttons, and the touch controls.
#include <vector>

#include "engine/gui/DragHandle.h"
#include "engine/gui/Text.h"
#include "ui/BasePanelUI.h"

namespace loo {

class ButtonPress;
class ButtonDown;

class PlayPanel : public BasePanelUI {
    LOO_COMPONENT(PlayPanel, BasePanelUI)
public:
    static void Bind(TypeBuilder<PlayPanel>& b);

    static constexpr const char* kLevelIdLevel = "L_LevelId";
    static constexpr const char* k5JiaoLevel = "L_5Jiao";

    Ref<Button> buttonSetting;
    Ref<Button> buttonReplay;
    Ref<Button> buttonTip;
    // Opens the skip panel (the game leaves the skip panel's opener to the scene).
    Ref<Button> buttonSkip;
    Ref<Button> levelIdBtn;
    Ref<Text> levelText;
    Ref<Text> debugLevelNameText;
    Ref<DragHandle> dragTipBtn;
    Ref<DragHandle> dragPauseBtn;
    std::vector<TransformRef> tipObjects;
    std::vector<Ref<GameObject>> maskObjects;
    Ref<Button> closeGuideBtn;
    Ref<ButtonPress> leftButtonPress;
    Ref<ButtonPress> rightButtonPress;
    Ref<ButtonDown> jumpBtnDown;
    bool isShowGuide = false;
    bool isGetTip = false;
    int replayCount = 0;
    int curShowLevelId = 1;

    void Init() override;
    void BtnEvent() override;
    void Show() override;
    using BasePanelUI::Show;
    void Hide() override;

    void ShowGuide(bool show);
    void SetLevelText();
    void LevelIdBtnPress();

    void OnSettingBtn();
    void OnReplayBtn();
    void OnTipBtn();
    void OnSkipBtn();

private:
    // The touch controls drive the unit: held left/right move it, the jump button jumps.
    void BindControls();
};

}  // namespace loo
