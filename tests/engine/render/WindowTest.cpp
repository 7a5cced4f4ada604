#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/render/Screen.h"
#include "engine/render/Window.h"

namespace loo {
namespace {

TEST(Window, HeadlessNeedsNoVideoDeviceAndSetsTheScreen) {
    Window w;
    WindowConfig cfg;
    cfg.headless = true;
    cfg.width = 400;
    cfg.height = 300;
    ASSERT_TRUE(w.Open(cfg));
    EXPECT_TRUE(w.headless());
    EXPECT_EQ(w.rendererName(), "software");
    EXPECT_EQ(Screen::width(), 400);
    EXPECT_EQ(Screen::height(), 300);
    EXPECT_EQ(w.context().width(), 400);
    EXPECT_TRUE(w.BeginFrame());
    w.EndFrame();
    EXPECT_EQ(Window::Main(), nullptr);  // headless outputs are not "the window"
    Screen::Set(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

SDL_Event Key(SDL_Keycode k, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    e.key.repeat = repeat;
    return e;
}

// A real window through SDL's dummy driver (ctest sets SDL_VIDEODRIVER=dummy).
TEST(Window, EventsQuitF11AndTheCallback) {
    if (!std::getenv("SDL_VIDEODRIVER")) GTEST_SKIP() << "needs SDL_VIDEODRIVER (dummy under ctest)";
    Window w;
    WindowConfig cfg;
    cfg.width = 640;
    cfg.height = 800;  // portrait asked: the game is landscape
    cfg.targetFps = 0;
    ASSERT_TRUE(w.Open(cfg));
    EXPECT_FALSE(w.headless());
    EXPECT_EQ(Window::Main(), &w);
    EXPECT_GT(w.context().width(), w.context().height());

    std::vector<uint32_t> seen;
    Window::SetEventCallback([&](const SDL_Event& e) { seen.push_back(e.type); });
    EXPECT_TRUE(w.HandleEvent(Key(SDLK_a, true)));
    bool before = w.fullscreen();
    EXPECT_TRUE(w.HandleEvent(Key(SDLK_F11, true)));
    EXPECT_EQ(w.fullscreen(), !before);
    EXPECT_TRUE(w.HandleEvent(Key(SDLK_F11, true, true)));  // a held key does not toggle again
    EXPECT_EQ(w.fullscreen(), !before);
    EXPECT_TRUE(w.HandleEvent(Key(SDLK_F11, false)));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(w.HandleEvent(quit));
    EXPECT_EQ(seen, std::vector<uint32_t>{SDL_KEYDOWN});  // only the A went on

    // After a resize the frame and the screen follow the renderer's output size.
    if (w.fullscreen()) w.ToggleFullscreen();
    SDL_SetWindowSize(w.sdlWindow(), 800, 450);
    EXPECT_TRUE(w.BeginFrame());  // SDL's own size event comes through the pump
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(SDL_GetRenderer(w.sdlWindow()), &ow, &oh);
    EXPECT_EQ(w.context().width(), ow);
    EXPECT_EQ(w.context().height(), oh);
    EXPECT_EQ(Screen::width(), ow);
    EXPECT_EQ(Screen::height(), oh);

    SDL_Event q{};
    q.type = SDL_QUIT;
    SDL_PushEvent(&q);
    EXPECT_FALSE(w.BeginFrame());
    Window::SetEventCallback(nullptr);
    w.Close();
    EXPECT_EQ(Window::Main(), nullptr);
    Screen::Set(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

TEST(FramePacer, KeepsTheScheduleAndRestartsWhenFarBehind) {
    FramePacer p{100, 0};
    struct Step {
        uint64_t now, wait;
    };
    const Step steps[] = {
        {1000, 100},  // starts the schedule: next due 1100
        {1130, 70},   // frame took 30: due 1200
        {1290, 10},   // due 1300
        {1300, 100},  // due 1400
        {1750, 100},  // more than a frame late: start afresh at 1850, no catch-up burst
        {1860, 90},   // due 1950
        {2040, 10},   // a little late: due 2050
    };
    for (auto& st : steps) EXPECT_EQ(p.WaitFor(st.now), st.wait) << st.now;
    FramePacer off{0, 0};
    EXPECT_EQ(off.WaitFor(5), 0u);
}

}  // namespace
}  // namespace loo
