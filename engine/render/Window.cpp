/*
 * Opens an SDL window or an in-memory surface, puts a RenderContext on its renderer and runs the
 * frame loop around it. A caller opens the window, then pairs BeginFrame, which drains the event
 * queue through HandleEvent, with EndFrame, which presents and sleeps until the next frame is due.
 * Size changes pass through SyncSize, which keeps the context, Screen and the pixel scale in step.
 * The event callback, the background handler and the main window pointer are shared by the whole
 * process, not held per window.
 */
#include "engine/render/Window.h"

#include <SDL.h>

#include <algorithm>

#include "engine/app/DesktopSettings.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"

namespace loo {

namespace {
// Built on first use, so it can be set before a window exists or during another file's static
// initialisation.
Window::EventCallback& Callback() {
    static Window::EventCallback cb;
    return cb;
}
Window* g_main = nullptr;
}  // namespace

// Traced with period 100: a first call at 1000 sets next to 1100 and returns 100. A call at 1130
// moves next to 1200 and returns 70. Had that call come at 1250, more than one period past 1100,
// the schedule would restart with next 1350 and a full wait of 100.
uint64_t FramePacer::WaitFor(uint64_t now) {
    if (period == 0) return 0;
    if (next == 0 || now > next + period) {
        next = now + period;  // first frame, or far behind: no burst of catch-up frames
        return period;
    }
    // Adding to the old due time, not to now, lets a slightly late frame be made up by a shorter
    // wait.
    next += period;
    return next > now ? next - now : 0;
}

Window::Window() = default;
Window::~Window() {
    Close();
}

std::function<void()>& BackgroundHandler() {
    static std::function<void()> fn;
    return fn;
}

void Window::SetBackgroundHandler(std::function<void()> fn) { BackgroundHandler() = std::move(fn); }

void Window::SetEventCallback(EventCallback cb) {
    Callback() = std::move(cb);
}
Window* Window::Main() {
    return g_main;
}

bool Window::Open(const WindowConfig& cfg) {
    Close();
    m_cfg = cfg;
    m_cfg.width = std::max(1, cfg.width);
    m_cfg.height = std::max(1, cfg.height);
    m_headless = cfg.headless;
    if (m_headless) {
        // No video device at all: a software renderer drawing into memory.
        m_surface =
            SDL_CreateRGBSurfaceWithFormat(0, m_cfg.width, m_cfg.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (m_surface) m_renderer = SDL_CreateSoftwareRenderer(m_surface);
        if (!m_renderer) {
            Log::Error("window: no headless renderer: {}", SDL_GetError());
            Close();
            return false;
        }
        m_ctx = std::make_unique<RenderContext>(m_renderer, m_cfg.width, m_cfg.height, m_cfg.assetRoot);
        Screen::Set(m_cfg.width, m_cfg.height);
        return true;
    }

    // The game is landscape: a taller request is turned on its side.
    if (m_cfg.height > m_cfg.width) std::swap(m_cfg.width, m_cfg.height);
    // A list, so a machine without X still gets a window-less driver (the environment still wins).
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,offscreen,dummy");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error("window: SDL video does not start: {}", SDL_GetError());
        return false;
    }
    // Set only once SDL has started, so Close gives back exactly the one start made here; SDL
    // counts them.
    m_sdlInit = true;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (m_cfg.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Both coordinates must be given: if either one is kCentred, the window is centred on both
    // axes.
    const bool placed = m_cfg.x != DesktopSettings::kCentred && m_cfg.y != DesktopSettings::kCentred;
    m_window = SDL_CreateWindow(m_cfg.title.c_str(), placed ? m_cfg.x : int(SDL_WINDOWPOS_CENTERED),
                                placed ? m_cfg.y : int(SDL_WINDOWPOS_CENTERED), m_cfg.width, m_cfg.height, flags);
    if (!m_window) {
        Log::Error("window: cannot open a window: {}", SDL_GetError());
        Close();
        return false;
    }
    m_fullscreen = m_cfg.fullscreen;
    SDL_SetWindowMinimumSize(m_window, 320, 180);
    // Vsync stays off: EndFrame paces to the target rate itself.
    if (!m_cfg.forceSoftware)
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    // Reached with no renderer either because software was forced or because the accelerated one
    // failed; only the second case is worth a warning.
    if (!m_renderer) {
        if (!m_cfg.forceSoftware)
            Log::Warn("window: no accelerated renderer ({}); drawing in software", SDL_GetError());
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!m_renderer) {
        Log::Error("window: no renderer: {}", SDL_GetError());
        Close();
        return false;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    m_ctx = std::make_unique<RenderContext>(m_renderer, w, h, m_cfg.assetRoot);
    // Needs m_ctx, which it resizes, so it cannot run before the context is made. It also sets the
    // first pixel scale.
    SyncSize();
    // Set after the last failing exit, so Main never returns a half-opened window.
    g_main = this;
    Log::Info("window: {}x{} pixels, driver {}, renderer {}", w, h, SDL_GetCurrentVideoDriver(),
              rendererName());
    return true;
}

// Tears down in reverse order of creation: the context uses the renderer, and the renderer draws
// to the window or surface. Each handle is nulled, so Close also serves a partly finished Open and
// repeated calls.
void Window::Close() {
    if (g_main == this) g_main = nullptr;
    if (m_window && !m_headless) DesktopSettings::Flush();
    m_ctx.reset();
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    m_renderer = nullptr;
    if (m_window) SDL_DestroyWindow(m_window);
    m_window = nullptr;
    if (m_surface) SDL_FreeSurface(m_surface);
    m_surface = nullptr;
    if (m_sdlInit) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    m_sdlInit = false;
    m_pacer = {};
}

std::string Window::rendererName() const {
    SDL_RendererInfo info{};
    if (!m_renderer || SDL_GetRendererInfo(m_renderer, &info) != 0) return {};
    return info.name ? info.name : "";
}

void Window::SyncSize() {
    if (!m_window || !m_renderer) return;
    int pw = 0, ph = 0, ww = 0, wh = 0;
    // With a render target set, SDL answers the target's size, not the window's:
    // the frame is drawn into one, so a resize would never be seen.
    SDL_Texture* target = SDL_GetRenderTarget(m_renderer);
    if (target) SDL_SetRenderTarget(m_renderer, nullptr);
    SDL_GetRendererOutputSize(m_renderer, &pw, &ph);
    if (target) SDL_SetRenderTarget(m_renderer, target);
    SDL_GetWindowSize(m_window, &ww, &wh);
    // Without a usable size, the last known size and scale stay in force.
    if (pw <= 0 || ph <= 0) return;
    // For example, 2668 pixels across 1334 points gives 2.
    m_pixelScale = ww > 0 ? float(pw) / float(ww) : 1.0f;
    m_ctx->Resize(pw, ph);
    Screen::Set(pw, ph);
}

void Window::ToggleFullscreen() {
    if (!m_window) return;
    // Flipped before Remember runs, so that entering fullscreen does not store the fullscreen size
    // as the windowed one.
    m_fullscreen = !m_fullscreen;
    SDL_SetWindowFullscreen(m_window, m_fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SyncSize();
    Remember();
}

void Window::Remember() {
    if (!m_window || m_headless || !DesktopSettings::Enabled()) return;
    DesktopSettings& s = DesktopSettings::Current();
    // The settings are edited in place; this copy lets events that change nothing pass without
    // calling Changed.
    DesktopSettings before = s;
    s.fullscreen = m_fullscreen;
    // The windowed size and place, not the fullscreen ones.
    if (!m_fullscreen && !(SDL_GetWindowFlags(m_window) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))) {
        SDL_GetWindowSize(m_window, &s.windowWidth, &s.windowHeight);
        SDL_GetWindowPosition(m_window, &s.windowX, &s.windowY);
    }
    if (!(s == before)) DesktopSettings::Changed();
}

// The result says whether to keep running, not whether the event was used: events consumed here
// also return true.
bool Window::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
                SyncSize();
                Remember();
                return true;
            }
            if (e.window.event == SDL_WINDOWEVENT_MOVED) {
                Remember();
                return true;
            }
            if ((e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) &&
                BackgroundHandler())
                BackgroundHandler()();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            if (BackgroundHandler()) BackgroundHandler()();
            break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_F11) {
                // Key repeats are swallowed, so holding F11 toggles once.
                if (!e.key.repeat) ToggleFullscreen();
                return true;
            }
            break;
        case SDL_KEYUP:
            // Swallowed too, or the callback would see a release without its press.
            if (e.key.keysym.sym == SDLK_F11) return true;
            break;
        default:
            break;
    }
    if (Callback()) Callback()(e);
    return true;
}

bool Window::BeginFrame() {
    if (!m_ctx) return false;
    if (m_headless) return true;
    bool running = true;
    SDL_Event e;
    // The queue is drained even after a quit, so later events still reach their handlers.
    while (SDL_PollEvent(&e))
        if (!HandleEvent(e)) running = false;
    return running;
}

void Window::EndFrame() {
    if (!m_ctx || m_headless) return;  // headless runs as fast as it can
    m_ctx->Present();
    if (m_cfg.targetFps <= 0) return;
    const uint64_t freq = SDL_GetPerformanceFrequency();
    m_pacer.period = freq / uint64_t(m_cfg.targetFps);
    uint64_t wait = m_pacer.WaitFor(SDL_GetPerformanceCounter());
    // Rounds down: a wait of 20.5 ms sleeps 20. The remainder does not build up, because the next
    // due time is kept in ticks.
    uint64_t ms = wait * 1000 / freq;
    if (ms > 0) SDL_Delay(Uint32(ms));
}

}  // namespace loo
