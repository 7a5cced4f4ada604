/*
 * Renders GUI scenes without a visible window and checks the pixels that come out. A test builds
 * elements, calls Draw to advance the world one frame and capture the picture, then samples it
 * with At in GUI coordinates. A capture does not follow later changes, so Draw must run again
 * after the scene is altered. Tests that need glyphs are skipped where no font is available.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/gui/Button.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/Text.h"
#include "engine/gui/Toast.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "tests/engine/gui/GuiFixture.h"

namespace loo::test {
namespace {

struct Px {
    int r, g, b;
    bool operator==(const Px&) const = default;
};
// gtest prints compared values through this operator, so a failed check shows the colours instead
// of raw bytes.
std::ostream& operator<<(std::ostream& os, const Px& p) { return os << "(" << p.r << "," << p.g << "," << p.b << ")"; }

// A canvas drawn headless into a window-sized frame, pixels read back (y down).
struct DrawnScene : GuiScene {
    // Members are destroyed in reverse order, so the captured surface and the renderer go before
    // the window whose context the renderer was given. Keep this order.
    Window window;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> frame{nullptr, SDL_FreeSurface};

    DrawnScene(int w, int h) : GuiScene(w, h) {
        WindowConfig cfg;
        cfg.headless = true;
        cfg.width = w;
        cfg.height = h;
        // gtest's fatal assertions cannot be used in a constructor, so a failed open throws and
        // the test is reported as failed.
        if (!window.Open(cfg)) throw std::runtime_error("no headless output");
        renderer = std::make_unique<Renderer>(world, window.context());
    }
    void Draw() {
        Frame();
        // Takes ownership of the new surface and frees the previous one.
        frame.reset(window.context().ReadFrame());
    }
    // Pixel at a GUI point (y up).
    Px At(float x, float y) const {
        // Surface rows run from the top down, so y is flipped: in a 750 high frame y = 375 reads
        // row 374. Draw must have run, and the point must lie inside the frame.
        int px = int(x), py = frame->h - 1 - int(y);
        // The pitch is a row's length in bytes and may include padding, so it is divided by the 4
        // bytes of a pixel rather than assuming the frame's width.
        uint32_t v = static_cast<uint32_t*>(frame->pixels)[size_t(py) * size_t(frame->pitch / 4) + size_t(px)];
        return {int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF)};
    }
};

constexpr Px kBlack{0, 0, 0}, kRed{255, 0, 0}, kBlue{0, 0, 255};

TEST(GuiDraw, SiblingOrderIsDrawOrderAndGroupsAndMasksApply) {
    DrawnScene s(667, 375);  // half the reference: canvas scale 0.5
    s.Box("Red", {-100, 0}, {200, 200})->GetComponent<Image>()->color = Color::Red();
    s.Box("Blue", {0, 0}, {200, 200})->GetComponent<Image>()->color = {0, 0, 1, 1};
    s.Draw();
    float cx = 333.5f, cy = 187.5f;
    // At half scale Red covers cx - 100 to cx and Blue cx - 50 to cx + 50, so the three samples
    // hit Red alone, the overlap, and the background.
    EXPECT_EQ(s.At(cx - 75, cy), kRed);
    EXPECT_EQ(s.At(cx - 25, cy), kBlue) << "the later sibling covers the earlier one";
    EXPECT_EQ(s.At(cx + 60, cy), kBlack) << "200 units are 100 pixels at this scale";

    s.world.FindByPath("Canvas/Blue")->AddComponent<CanvasGroup>()->alpha = 0;
    s.Draw();
    EXPECT_EQ(s.At(cx - 25, cy), kRed);

    // In pixels the mask is centred 50 above the middle and reaches 10 to either side, while its
    // child reaches 100. A sample at cx + 15 is therefore on the child but outside the mask.
    GameObject* view = s.Element("View", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {40, 40});
    view->AddComponent<RectMask2D>();
    s.Box("Wide", {0, 0}, {400, 20}, view)->GetComponent<Image>()->color = {0, 0, 1, 1};
    s.Draw();
    EXPECT_EQ(s.At(cx, cy + 50), kBlue);
    EXPECT_EQ(s.At(cx + 15, cy + 50), kBlack) << "clipped by the mask";
}

// The button spans y 325 to 425 at rest and 321 to 421 when pressed. The sample at 323 turns from
// background to button and the one at 423 is background again, which shows that it moved and did
// not grow. White darkened to 88% is 255 * 0.88 = 224.4.
TEST(GuiDraw, PressedButtonIsDrawnDarkerAndLower) {
    DrawnScene s(1334, 750);
    GameObject* b = s.Box("Button", {0, 0}, {200, 100});
    b->AddComponent<Button>();
    s.Draw();
    EXPECT_EQ(s.At(667, 375 - 48), (Px{255, 255, 255}));
    EXPECT_EQ(s.At(667, 375 - 52), kBlack);
    s.Down(0, {667, 375});
    s.Draw();
    Px pressed = s.At(667, 375);
    EXPECT_NEAR(pressed.r, 224, 1) << "darkened by 12%";
    EXPECT_EQ(s.At(667, 375 - 52).r, pressed.r) << "sunk by 4 pixels";
    EXPECT_EQ(s.At(667, 375 + 48), kBlack);
}

TEST(GuiDraw, TextIsDrawnInItsColours) {
    if (!Font::Available()) GTEST_SKIP() << "no font";
    DrawnScene s(1334, 750);
    GameObject* g = s.Element("Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 100});
    auto* t = g->AddComponent<Text>();
    t->fontSize = 64;
    t->color = {0, 1, 0, 1};
    t->alignment = TextAnchor::MiddleCenter;
    t->SetText("WWW<color=#FF0000>WWW</color>");
    s.Draw();
    int green = 0, red = 0;
    GuiRect r = RectTransform::Of(g)->WorldRect();
    // Every second pixel in both directions is sampled. The thresholds skip the blended edges of
    // glyphs, and the low count of 50 avoids depending on the font's exact shapes.
    for (float y = r.y; y < r.y + r.h; y += 2)
        for (float x = r.x; x < r.x + r.w; x += 2) {
            Px p = s.At(x, y);
            if (p.g > 200 && p.r < 60) ++green;
            if (p.r > 200 && p.g < 60) ++red;
        }
    EXPECT_GT(green, 50);
    EXPECT_GT(red, 50);
}

TEST(GuiDraw, ToastShowsAtTheBottomForTwoSecondsAndIsReplaced) {
    if (!Font::Available()) GTEST_SKIP() << "no font";
    DrawnScene s(1334, 750);
    s.Frame();
    Toast::Show("first");
    EXPECT_EQ(Toast::Current(), "first");
    s.Frame(30);
    Toast::Show("second");  // replaces it, and its two seconds start again
    // Draw also advances one frame. With the 55 below, "second" has been up for 56 frames of 1/30
    // s, about 1.87 s, and would be gone already if the time of "first" still counted. Ten more
    // make 2.2 s, past the two seconds.
    s.Draw();
    EXPECT_EQ(Toast::Current(), "second");
    bool lit = false;
    // Scans a row across the middle of the screen at y = 122.5; a single pixel that is not black
    // is enough, so the toast's exact width and look do not matter.
    for (float x = 500; x < 834; x += 2) lit = lit || !(s.At(x, 750 * 0.15f + 10) == kBlack);
    EXPECT_TRUE(lit) << "drawn near the bottom";
    EXPECT_EQ(s.At(667, 600), kBlack);
    s.Frame(55);
    EXPECT_EQ(Toast::Current(), "second");
    s.Frame(10);
    EXPECT_EQ(Toast::Current(), std::nullopt);
}

}  // namespace
}  // namespace loo::test
