#pragma once
// The app's window: a Platform (engine/app/App.h) over Window and Renderer.
// Header-only because the render library does not link the app library; code
// that links both (the game's main) gets it by calling InstallRenderModule().
#include <memory>

#include "engine/app/App.h"
#include "engine/app/DesktopSettings.h"
#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/template/Template.h"

namespace loo {

// Settings that concern drawing: "font" (a font file; relative paths are under assets/).
inline void ApplyRenderSettings(const AppConfig& c) {
    RenderAssets::SetRoot(Templates::AssetRoot());
    if (c.settings.is_object() && c.settings.contains("font") && c.settings["font"].is_string()) {
        std::string f = c.settings["font"].get<std::string>();
        if (!f.empty() && f.front() != '/') f = RenderAssets::Root() + "/" + f;
        if (!f.empty()) Font::SetFile(f);
    }
}

inline WindowConfig WindowConfigFor(const AppConfig& c, bool headless) {
    WindowConfig w;
    w.width = c.screen.width;
    w.height = c.screen.height;
    w.headless = headless;
    w.targetFps = c.frameRate;
    if (c.settings.is_object()) w.fullscreen = c.settings.value("fullscreen", false);
    // A window the player sized, placed or made fullscreen comes back that way.
    if (!headless && DesktopSettings::Enabled()) {
        const DesktopSettings& s = DesktopSettings::Current();
        if (!c.screenGiven) {
            w.width = s.windowWidth;
            w.height = s.windowHeight;
            w.x = s.windowX;
            w.y = s.windowY;
        }
        w.fullscreen = w.fullscreen || s.fullscreen;
    }
    return w;
}

class SdlPlatform : public Platform {
public:
    explicit SdlPlatform(App& app) {
        ApplyRenderSettings(app.config());
        if (!m_window.Open(WindowConfigFor(app.config(), false))) return;
        m_renderer = std::make_unique<Renderer>(app.world(), m_window.context());
    }
    ~SdlPlatform() override {
        m_renderer.reset();
        m_window.Close();
    }
    bool ok() const { return m_renderer != nullptr; }
    bool BeginFrame() override { return m_window.BeginFrame(); }
    void EndFrame() override { m_window.EndFrame(); }
    Window& window() { return m_window; }
    Renderer& renderer() { return *m_renderer; }

private:
    Window m_window;
    std::unique_ptr<Renderer> m_renderer;
};

// For App::SetPlatformFactory: nullptr when no window could be opened.
inline std::unique_ptr<Platform> MakeSdlPlatform(App& app) {
    auto p = std::make_unique<SdlPlatform>(app);
    if (!p->ok()) return nullptr;
    return p;
}

}  // namespace loo
