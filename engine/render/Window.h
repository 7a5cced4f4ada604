#pragma once
// The game's window (SDL2), or a headless target of the same size.
//
// Windowed: landscape, resizable, high-DPI aware (the output is the drawable's
// pixel size), F11 toggles desktop fullscreen, an accelerated renderer with a
// software fallback, vsync off. EndFrame paces frames to the target rate with
// SDL's performance counter (pacing is not gameplay: game time stays fixed per
// frame); the caller does not pace.
//
// Headless: no window and no video device at all: a software renderer draws
// into a surface of the configured size, so screenshots work anywhere.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/RenderContext.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;

namespace loo {

// Frame pacing on any tick counter: how long to wait before the next frame.
// A frame that runs late starts the schedule afresh instead of rushing to catch up.
struct FramePacer {
    uint64_t period = 0;  // ticks per frame; 0: no pacing
    uint64_t next = 0;    // tick the next frame is due (0: not started)
    uint64_t WaitFor(uint64_t now);
};

struct WindowConfig {
    std::string title = "Loo Logic";
    int width = 1334;
    int height = 750;
    int x = -100000;  // DesktopSettings::kCentred: centred on the screen
    int y = -100000;
    bool headless = false;
    bool fullscreen = false;
    int targetFps = 30;  // 0: no pacing
    bool forceSoftware = false;
    std::string assetRoot;  // empty: RenderAssets::Root()
};

class Window {
public:
    using EventCallback = std::function<void(const SDL_Event&)>;

    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False (logged) when neither a window nor a fallback could be made.
    bool Open(const WindowConfig& cfg);
    void Close();
    bool isOpen() const { return m_ctx != nullptr; }
    bool headless() const { return m_headless; }

    // Pumps events: quit -> false; resize and F11 are handled here; every other
    // event goes to the callback (the input module). Starts the context's frame.
    bool BeginFrame();
    // Presents the frame and waits for the next frame's slot.
    void EndFrame();

    // Where every event other than quit, resize and F11 goes (the input module).
    // One for the process, so it may be set before or after the window opens.
    static void SetEventCallback(EventCallback cb);
    // Called when the window loses focus or is minimised (the game saves then).
    static void SetBackgroundHandler(std::function<void()> fn);
    // The window opened last and still open (not headless ones), or nullptr.
    static Window* Main();
    void ToggleFullscreen();
    bool fullscreen() const { return m_fullscreen; }
    // Drawable pixels per window point (2 on a high-DPI screen); mouse events come in points.
    float pixelScale() const { return m_pixelScale; }
    // Name of the SDL renderer in use ("software", "opengl"...).
    std::string rendererName() const;

    RenderContext& context() { return *m_ctx; }
    SDL_Window* sdlWindow() const { return m_window; }

    // Handles one event as BeginFrame would (tests feed events through it); false on quit.
    bool HandleEvent(const SDL_Event& e);

private:
    void SyncSize();
    // Keeps the player's window size, place and fullscreen for the next start.
    void Remember();

    WindowConfig m_cfg;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Surface* m_surface = nullptr;  // headless output
    std::unique_ptr<RenderContext> m_ctx;
    bool m_headless = false;
    bool m_fullscreen = false;
    bool m_sdlInit = false;
    float m_pixelScale = 1;
    FramePacer m_pacer;
};

}  // namespace loo
