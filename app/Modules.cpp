#include "app/Modules.h"

#include <SDL.h>

#include <memory>

#include "engine/app/App.h"
#include "engine/app/DesktopSettings.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/gui/Toast.h"
#include "engine/input/PadCursor.h"
#include "engine/native/NativeDriverCommands.h"
#include "engine/native/NativePlatform.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlPlatform.h"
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

// Headless runs draw only when a screenshot asks, but the renderer exists from
// the start so the GUI, the house ad and the splash attach their overlays as
// they would in a window. The world's hook owns it: it goes with the world.
void AttachHeadlessRenderer(App& app) {
    struct Output {
        Window window;
        std::unique_ptr<Renderer> renderer;
    };
    auto out = std::make_shared<Output>();
    if (!out->window.Open(WindowConfigFor(app.config(), true))) {
        Log::Warn("headless renderer could not be made; screenshots will be blank of GUI");
        return;
    }
    out->renderer = std::make_unique<Renderer>(app.world(), out->window.context(), false);
    app.world().AddHook(Phase::EndOfFrame, [out] {});
}

// The gamepad's pointer acts through the real mouse: warped, and its buttons posted
// as the window system would, so everything that takes a click takes it.
PadCursorSink WindowPadCursorSink() {
    PadCursorSink sink;
    sink.screen = [] {
        Window* w = Window::Main();
        int ww = 0, wh = 0;
        if (w && w->sdlWindow()) SDL_GetWindowSize(w->sdlWindow(), &ww, &wh);
        return Vec2{float(ww), float(wh)};
    };
    sink.move = [](Vec2 p) {
        if (Window* w = Window::Main(); w && w->sdlWindow()) SDL_WarpMouseInWindow(w->sdlWindow(), int(p.x), int(p.y));
    };
    sink.press = [](Vec2 p, bool down) {
        Window* w = Window::Main();
        if (!w || !w->sdlWindow()) return;
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = SDL_GetWindowID(w->sdlWindow());
        e.button.which = 0;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = int(p.x);
        e.button.y = int(p.y);
        SDL_PushEvent(&e);
    };
    return sink;
}

}  // namespace

void InstallModules(const AppConfig& config) {
    // The player's window, volumes and keys; tests and replays keep the defaults.
    if (!config.headless) DesktopSettings::Enable(DesktopSettings::DefaultPath());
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
        DesktopSettings::Flush();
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
        if (config.headless)
            AttachHeadlessRenderer(app);
        else
            InstallPadCursor(app.world(), WindowPadCursorSink());
    });
}

}  // namespace loo
