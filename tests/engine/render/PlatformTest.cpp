/*
 * Starts a whole App with the render module and SDL's dummy video driver, runs two frames and
 * checks that they reach the window and a screenshot file. The module is installed into the config
 * before the App is built from it, and the window must be gone once the App is destroyed.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/app/App.h"
#include "engine/render/RenderModule.h"
#include "tests/support/TestWorld.h"

namespace loo::test {
namespace {

// The game's windowed loop through SDL's dummy video driver (set by ctest).
TEST(SdlPlatform, AWindowedAppDrawsEveryFrameIntoItsWindow) {
    if (!std::getenv("SDL_VIDEODRIVER")) GTEST_SKIP() << "needs SDL_VIDEODRIVER (dummy under ctest)";
    TempDir dir;
    AppConfig c;
    c.savePath = dir / "save.db";
    c.dataDir = dir / "data";
    c.screen = {640, 360};
    c.quiet = true;
    InstallRenderModule(c);
    EXPECT_EQ(Screen::width(), 640);
    {
        // The inner scope destroys the App before the check that no main window is left.
        App app(c);
        ASSERT_TRUE(app.Start());
        Renderer* r = Renderer::For(app.world());
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->drawsEachFrame());
        ASSERT_NE(Window::Main(), nullptr);
        EXPECT_EQ(r->context().width(), 640);
        EXPECT_TRUE(app.Frame());
        EXPECT_TRUE(app.Frame());
        EXPECT_GT(r->context().drawCalls(), 0);  // the frame's hook drew
        std::string shot = dir / "w.png";
        ASSERT_TRUE(r->Screenshot(shot));
        SDL_Surface* img = IMG_Load(shot.c_str());
        ASSERT_NE(img, nullptr);
        EXPECT_EQ(img->w, 640);
        EXPECT_EQ(img->h, 360);
        SDL_FreeSurface(img);
    }
    EXPECT_EQ(Window::Main(), nullptr);  // closed with the app
    // The platform factory and the Screen size are process-wide, so both are reset for later
    // tests.
    App::SetPlatformFactory(nullptr);
    Screen::Set(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

}  // namespace
}  // namespace loo::test
