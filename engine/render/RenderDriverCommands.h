#pragma once
// The driver's `screenshot` command: {"do": "screenshot", "file": "shots/x.png"}
// writes the current frame. Headless runs have no renderer of their own, so the
// first screenshot opens an on-demand output (software, the configured screen
// size) that draws only when asked: replays stay fast.
// Header-only for the same reason as SdlPlatform.h.
#include <SDL.h>

#include <memory>

#include "engine/app/AppConfig.h"
#include "engine/app/Driver.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlPlatform.h"
#include "engine/render/Window.h"

namespace loo {

namespace detail {
// The headless output is kept (its sprite and text caches with it); the renderer
// is made per screenshot, so nothing outlives the world it draws.
inline Window* OnDemandWindow() {
    static std::unique_ptr<Window> w;
    const AppConfig& c = AppConfig::Get();
    if (w && w->isOpen() && w->context().width() == c.screen.width &&
        w->context().height() == c.screen.height)
        return w.get();
    w = std::make_unique<Window>();
    ApplyRenderSettings(c);
    if (!w->Open(WindowConfigFor(c, true))) return nullptr;
    return w.get();
}
}  // namespace detail

inline void RegisterRenderDriverCommands() {
    // {"do": "resize", "size": [W, H]} or {"do": "resize", "fullscreen": true}: what a
    // player does to the window, for checking that everything re-fits. Windowed runs only.
    Driver::AddCommand("resize", [](Driver&, const DriverArgs& a) -> nlohmann::json {
        a.Only({"size", "fullscreen"});
        Window* w = Window::Main();
        if (!w || !w->sdlWindow()) throw DriverError("resize: needs a window (not headless)");
        if (a.Has("fullscreen")) {
            if (a.Bool("fullscreen") != w->fullscreen()) w->ToggleFullscreen();
        }
        if (a.Has("size")) {
            const nlohmann::json& sz = a.Value("size");
            if (!sz.is_array() || sz.size() != 2 || !sz[0].is_number_integer() || !sz[1].is_number_integer() ||
                sz[0].get<int>() < 320 || sz[1].get<int>() < 180 || sz[0].get<int>() > 16384 ||
                sz[1].get<int>() > 16384)
                throw DriverError("resize: size must be [width, height], 320x180 to 16384x16384");
            SDL_SetWindowSize(w->sdlWindow(), sz[0].get<int>(), sz[1].get<int>());
        }
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w->sdlWindow(), &ww, &wh);
        return {{"size", {ww, wh}}, {"fullscreen", w->fullscreen()}};
    });
    Driver::AddCommand("screenshot", [](Driver& d, const DriverArgs& a) -> nlohmann::json {
        a.Only({"file"});
        std::string file = a.String("file");
        std::string err;
        std::string path = Renderer::CheckScreenshotPath(file, &err);
        if (path.empty()) throw DriverError(err);
        Renderer* r = Renderer::For(d.world());
        std::unique_ptr<Renderer> once;
        if (!r) {
            Window* w = detail::OnDemandWindow();
            if (!w) throw DriverError("no renderer could be made for the screenshot");
            once = std::make_unique<Renderer>(d.world(), w->context(), false);
            r = once.get();
        }
        if (!r->Screenshot(path)) throw DriverError("screenshot " + file + " could not be written");
        return {{"file", path}, {"size", {r->context().width(), r->context().height()}}};
    });
}

}  // namespace loo
