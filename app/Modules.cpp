#include "app/Modules.h"

#include <memory>

#include "engine/app/App.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/gui/Toast.h"
#include "engine/native/NativeDriverCommands.h"
#include "engine/native/NativePlatform.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Window.h"

namespace loo {

namespace {

NativeSettings NativeSettingsFor(const AppConfig& c) {
    NativeSettings s;
    s.host.channel = c.channel;
    s.ads.fill = c.ads.fill;
    s.ads.latency = c.ads.latency;
    s.dataDir = c.dataDir;
    // Optional extras from the settings file: platform page pattern, anti-addiction answer.
    if (c.settings.is_object()) {
        s.host.platformPage = c.settings.value("platformPage", s.host.platformPage);
        std::string err;
        if (c.settings.contains("antiAddiction") && c.settings["antiAddiction"].is_string() &&
            !ParseAntiAddictionSettings(c.settings["antiAddiction"].get<std::string>(), s.antiAddiction, err))
            Log::Warn("settings: antiAddiction: {}", err);
    }
    return s;
}

}  // namespace

void InstallModules(const AppConfig& config) {
    InstallRenderModule(config);

    Device::SetLanguageOverride(config.language);
    Device::SetOffline(config.offline);
    if (config.headless) {
        // Headless runs never hand an address to the desktop; the driver can read it back.
        Device::SetUrlOpener([](const std::string& url) {
            Log::Info("open url (headless, not opened): {}", url);
            return true;
        });
    }
    Device::SetToastHandler([](const std::string& text) { Toast::Show(text); });
    Device::SetQuitHandler([] {
        if (App::HasCurrent()) App::Current().Quit();
    });
    // Going to the background is a moment to save, like quitting.
    Window::SetBackgroundHandler([] {
        if (App::HasCurrent() && App::Current().store().Dirty()) App::Current().store().Commit();
    });

    RegisterNativeDriverCommands();

    App::AddStartHook([config](App& app) {
        AudioOptions audio;
        audio.headless = config.headless;
        Audio::Init(audio);
        static std::unique_ptr<NativePlatform> native;
        native = std::make_unique<NativePlatform>(NativeSettingsFor(config));
        native->Attach(app.world());
        Device::SetTargetFrameRate(config.frameRate);
        Device::SetKeepScreenOn(true);
    });
}

}  // namespace loo
