#pragma once
// The desktop rows of the settings panel: music and effect volume, fullscreen,
// and the keys for left, right and jump. A key button waits for the next key
// pressed (Escape cancels). Everything lands in the player's desktop settings.
#include <string>

#include "engine/app/DesktopSettings.h"
#include "engine/core/Bind.h"
#include "engine/gui/Text.h"

namespace loo {

class DesktopSettingsUI : public Behaviour {
    LOO_COMPONENT(DesktopSettingsUI, Behaviour)
public:
    static void Bind(TypeBuilder<DesktopSettingsUI>& b);

    Ref<GameObject> group;     // the rows
    Ref<GameObject> hideWhen;  // while this is shown (the in-play buttons) the rows make room
    Ref<Text> musicText;
    Ref<Text> effectsText;
    Ref<Text> fullscreenText;
    Ref<Text> leftText;
    Ref<Text> rightText;
    Ref<Text> jumpText;
    std::string waitingFor;  // the action whose key is being chosen, "" when none

    // Volume steps down to the next quarter, from none back to full.
    void OnMusic() { StepVolume(&DesktopSettings::musicVolume); }
    void OnEffects() { StepVolume(&DesktopSettings::effectsVolume); }
    void OnFullscreen();
    void OnLeftKey() { WaitForKey("Left"); }
    void OnRightKey() { WaitForKey("Right"); }
    void OnJumpKey() { WaitForKey("Jump"); }
    void WaitForKey(const std::string& action);
    void Refresh();

    void OnEnable() override;
    void Update() override;

    static float NextVolume(float v);

private:
    void StepVolume(float DesktopSettings::*which);
};

}  // namespace loo
