/*
 * Draws one sprite in the middle of a headless 1334 x 750 frame and checks how the image modes lay
 * it out: native size, kept aspect, partial fill and sliced borders. A test gets its image from
 * Picture, changes its settings, calls Draw and samples points with At, which reduces a pixel to a
 * colour letter. Settings take effect in the capture at the next Draw, so each change is followed
 * by one before sampling.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/gui/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "tests/engine/gui/GuiFixture.h"

namespace loo::test {
namespace {

// Sprites from this folder's fixtures: Art/Bar (100 x 50, red), Art/Frame (40 x 40,
// a 10 px blue border round green).
struct SpriteScene : GuiScene {
    // Declared first so that it is destroyed last, after the renderer that uses its context.
    Window window;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> frame{nullptr, SDL_FreeSurface};

    SpriteScene() : GuiScene(1334, 750) {
        WindowConfig cfg;
        cfg.headless = true;
        cfg.width = 1334;
        cfg.height = 750;
        // Sprite names such as "Art/Bar" are looked up under this folder, so the tests use their
        // own pictures.
        cfg.assetRoot = std::string(LOO_SOURCE_DIR) + "/tests/engine/gui/fixtures";
        if (!window.Open(cfg)) throw std::runtime_error("no headless output");
        renderer = std::make_unique<Renderer>(world, window.context());
    }
    Image* Picture(const char* sprite, Vec2 size) {
        auto* img = Box("Picture", {0, 0}, size)->GetComponent<Image>();
        img->SetSprite(sprite);
        return img;
    }
    void Draw() {
        Frame();
        frame.reset(window.context().ReadFrame());
    }
    // The colour at a GUI point (y up), as 'r', 'g', 'b' for a pure primary or '.' otherwise.
    char At(float x, float y) const {
        // Flips y, because row 0 of the surface is the top. Needs an earlier Draw and a point
        // inside the frame.
        int px = int(x), py = frame->h - 1 - int(y);
        uint32_t v = static_cast<uint32_t*>(frame->pixels)[size_t(py) * size_t(frame->pitch / 4) + size_t(px)];
        int r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
        // The margins allow for slight blending where the sprite is scaled. Black background,
        // white and mixed colours fall through to '.'.
        if (r > 200 && g < 50 && b < 50) return 'r';
        if (g > 200 && r < 50 && b < 50) return 'g';
        if (b > 200 && r < 50 && g < 50) return 'b';
        return '.';
    }
};

constexpr float kCx = 667, kCy = 375;

TEST(GuiImage, NativeSizeAndAspect) {
    SpriteScene s;
    Image* img = s.Picture("Art/Bar", {10, 10});
    EXPECT_TRUE(img->SetNativeSize());
    EXPECT_EQ(RectTransform::Of(img->gameObject())->size(), Vec2(100, 50));
    img->SetSprite("Art/Missing");
    EXPECT_FALSE(img->SetNativeSize());

    img->SetSprite("Art/Bar");
    // The 100 x 50 bar is twice as wide as high, so in a 200 x 200 square it is fitted to 200 x
    // 100 and reaches 50 above the centre: 40 is on it and 60 is not. Stretched, it reaches 100,
    // so 90 is on it.
    RectTransform::Of(img->gameObject())->SetSizeDelta({200, 200});
    img->preserveAspect = true;
    s.Draw();
    EXPECT_EQ(s.At(kCx, kCy + 40), 'r');
    EXPECT_EQ(s.At(kCx, kCy + 60), '.') << "fitted 200 x 100 inside the square";
    img->preserveAspect = false;
    s.Draw();
    EXPECT_EQ(s.At(kCx, kCy + 90), 'r') << "stretched to the square";
}

// The picture spans 100 to either side of the centre. Half filled from origin 0 it shows the left
// half, from origin 1 the right half. A vertical quarter from origin 0 is the lowest 25 of its 100
// units, y 325 to 350, so 335 is lit and 375 is not.
TEST(GuiImage, FilledShowsOnlyItsPart) {
    SpriteScene s;
    Image* img = s.Picture("Art/Bar", {200, 100});
    img->type = ImageType::Filled;
    img->SetFillAmount(0.5f);
    s.Draw();
    EXPECT_EQ(s.At(kCx - 50, kCy), 'r');
    EXPECT_EQ(s.At(kCx + 50, kCy), '.');
    img->fillOrigin = 1;
    s.Draw();
    EXPECT_EQ(s.At(kCx - 50, kCy), '.');
    EXPECT_EQ(s.At(kCx + 50, kCy), 'r');
    img->fillMethod = FillMethod::Vertical;
    img->fillOrigin = 0;
    img->SetFillAmount(0.25f);
    s.Draw();
    EXPECT_EQ(s.At(kCx, kCy - 40), 'r');
    EXPECT_EQ(s.At(kCx, kCy), '.');
    // An amount above 1 is stored as 1, which can be read back without drawing.
    img->SetFillAmount(3);
    EXPECT_EQ(img->fillAmount, 1) << "clamped";
}

TEST(GuiImage, SlicedCornersKeepTheirSize) {
    SpriteScene s;
    Image* img = s.Picture("Art/Frame", {300, 100});
    img->type = ImageType::Sliced;
    img->sliceBorder = 10;
    s.Draw();
    // Left edge of a 300 wide rect: 10 units of border, then the middle.
    EXPECT_EQ(s.At(kCx - 150 + 4, kCy), 'b');
    EXPECT_EQ(s.At(kCx - 150 + 16, kCy), 'g');
    // The top border keeps its 10 units as well: 4 below the top edge is blue, 16 below is green.
    EXPECT_EQ(s.At(kCx, kCy + 50 - 4), 'b');
    EXPECT_EQ(s.At(kCx, kCy + 50 - 16), 'g');
    // Simple stretching would make the side border 75 units wide.
    img->type = ImageType::Simple;
    s.Draw();
    // The same point that was green when sliced now falls within the stretched border.
    EXPECT_EQ(s.At(kCx - 150 + 16, kCy), 'b');
}

}  // namespace
}  // namespace loo::test
