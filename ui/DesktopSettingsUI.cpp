/*
 * Shows the desktop settings as text rows and changes them from button presses. Each change goes
 * into the shared DesktopSettings::Current(), is announced through Changed(), and ends in Refresh,
 * which rebuilds every row from the current state. Key binding spans frames: WaitForKey stores the
 * action in waitingFor, and Update then polls the keyboard until a bindable key or Escape clears
 * it.
 */
#include "ui/DesktopSettingsUI.h"

#include <cmath>
#include <fmt/format.h>

#include "engine/app/DesktopSettings.h"
#include "engine/input/Input.h"
#include "engine/render/Window.h"
#include "services/Localization.h"
#include "services/SoundManager.h"

namespace loo {

void DesktopSettingsUI::Bind(TypeBuilder<DesktopSettingsUI>& b) {
    b.field("group", &DesktopSettingsUI::group)
        .field("hideWhen", &DesktopSettingsUI::hideWhen)
        .field("musicText", &DesktopSettingsUI::musicText)
        .field("effectsText", &DesktopSettingsUI::effectsText)
        .field("fullscreenText", &DesktopSettingsUI::fullscreenText)
        .field("leftText", &DesktopSettingsUI::leftText)
        .field("rightText", &DesktopSettingsUI::rightText)
        .field("jumpText", &DesktopSettingsUI::jumpText)
        .state("waitingFor", &DesktopSettingsUI::waitingFor)
        .op("OnMusic", &DesktopSettingsUI::OnMusic)
        .op("OnEffects", &DesktopSettingsUI::OnEffects)
        .op("OnFullscreen", &DesktopSettingsUI::OnFullscreen)
        .op("OnLeftKey", &DesktopSettingsUI::OnLeftKey)
        .op("OnRightKey", &DesktopSettingsUI::OnRightKey)
        .op("OnJumpKey", &DesktopSettingsUI::OnJumpKey)
        .op("Refresh", &DesktopSettingsUI::Refresh);
}

LOO_REGISTER(DesktopSettingsUI)

namespace {

// The keys a binding can take: what a keyboard player reaches for.
constexpr const char* kBindable[] = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
    "S", "T", "U", "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Left", "Right", "Up", "Down", "Space", "Return", "Tab", "Left Shift", "Right Shift",
    "Left Ctrl", "Right Ctrl", "Left Alt", "Right Alt", "Backspace"};

// The language file's text, or the English one when the key is missing.
std::string Or(std::string text, const char* fallback) {
    return text.empty() ? std::string(fallback) : text;
}

void Show(const Ref<Text>& t, const std::string& s) {
    // Touches the text only when it differs, so Refresh can rewrite all rows at little cost.
    if (Text* text = t.Get(); text && text->text() != s) text->SetText(s);
}

}  // namespace

float DesktopSettingsUI::NextVolume(float v) {
    // The next quarter below, so a hand-edited 0.6 steps to 0.5; silence wraps to full.
    if (v <= 1e-4f) return 1.0f;
    // The small offset absorbs float error. For 0.50001, v * 4 is just over 2 and would round up
    // to 3, giving 0.5 again; with the offset it rounds to 2 and gives 0.25.
    return std::max(0.0f, std::ceil(v * 4 - 1e-3f) / 4 - 0.25f);
}

void DesktopSettingsUI::StepVolume(float DesktopSettings::*which) {
    auto& s = DesktopSettings::Current();
    s.*which = NextVolume(s.*which);
    DesktopSettings::Changed();
    // The new volume must be in the settings before the sound manager is asked to apply it.
    // Without a manager the setting still changes.
    if (auto* sm = Singleton<SoundManager>::Instance()) sm->ApplyVolumes();
    Refresh();
}

void DesktopSettingsUI::OnFullscreen() {
    if (Window* w = Window::Main()) {
        w->ToggleFullscreen();  // remembers it
    } else {
        // With no window to toggle, the setting itself is flipped.
        auto& s = DesktopSettings::Current();
        s.fullscreen = !s.fullscreen;
        DesktopSettings::Changed();
    }
    Refresh();
}

void DesktopSettingsUI::WaitForKey(const std::string& action) {
    // Pressing the same key button twice cancels the wait, while pressing another moves it to that
    // action.
    waitingFor = waitingFor == action ? std::string() : action;
    Refresh();
}

void DesktopSettingsUI::Refresh() {
    const auto& s = DesktopSettings::Current();
    Localization* loc = Singleton<Localization>::Instance();
    auto Say = [&](const std::string& key, const char* fallback) {
        // Without a Localization instance the lookup yields an empty string, which Or turns into
        // the English fallback.
        return Or(loc ? loc->GetString(key) : std::string(), fallback);
    };
    Show(musicText, fmt::format("{} {}%", Say("Desktop_Music", "Music"), int(std::lround(s.musicVolume * 100))));
    Show(effectsText,
         fmt::format("{} {}%", Say("Desktop_Effects", "Effects"), int(std::lround(s.effectsVolume * 100))));
    Window* w = Window::Main();
    // The window's real state wins over the stored setting when there is a window.
    bool full = w ? w->fullscreen() : s.fullscreen;
    Show(fullscreenText, fmt::format("{}: {}", Say("Desktop_Fullscreen", "Fullscreen"),
                                     full ? Say("Desktop_On", "On") : Say("Desktop_Off", "Off")));
    auto keyLine = [&](const Ref<Text>& t, const char* action, const char* label, const char* fallback) {
        std::string key;
        // Only the first key bound to an action is shown; an action with none gets an empty space
        // after the colon.
        if (auto it = s.keys.find(action); it != s.keys.end() && !it->second.empty()) key = it->second.front();
        Show(t, fmt::format("{}: {}", Say(label, fallback),
                            waitingFor == action ? Say("Desktop_PressKey", "press a key") : key));
    };
    keyLine(leftText, "Left", "Desktop_Left", "Left");
    keyLine(rightText, "Right", "Desktop_Right", "Right");
    keyLine(jumpText, "Jump", "Desktop_Jump", "Jump");
}

void DesktopSettingsUI::OnEnable() {
    // A wait left over from before the object was disabled must not catch the first key pressed
    // now.
    waitingFor.clear();
    Refresh();
}

void DesktopSettingsUI::Update() {
    if (GameObject* g = group.Get()) {
        GameObject* h = hideWhen.Get();
        bool show = !(h && h->activeSelf());
        if (g->activeSelf() != show) g->SetActive(show);
        // Hidden rows give up the wait, otherwise a key pressed during play would be taken as the
        // new binding.
        if (!show) waitingFor.clear();
    }
    if (waitingFor.empty()) return;
    if (Input::GetKeyDown("Escape")) {
        waitingFor.clear();
        Refresh();
        return;
    }
    // Polled in list order and ended at the first hit, so two keys pressed in the same frame bind
    // only the earlier one in the list.
    for (const char* key : kBindable) {
        if (!Input::GetKeyDown(key)) continue;
        // Must come before the clear below, because waitingFor names the action being bound.
        DesktopSettings::Current().BindKey(waitingFor, key);
        DesktopSettings::Changed();
        waitingFor.clear();
        Refresh();
        return;
    }
}

}  // namespace loo
