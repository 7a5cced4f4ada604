/*
 * Follows sprites from SVG data to pixels on screen: rasterising and sizing, lookup in the
 * SpriteLibrary, shared textures, and placement by SpriteRenderer. Library and placement tests use
 * the fixture art through a HeadlessScene and measure the drawn frame. Tests without a scene
 * change the process-wide RenderAssets root instead, and put the old one back.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAssetKind.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/Pixels.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/TestWorld.h"

namespace loo::test {
namespace {

const Color kBg{1, 1, 1, 1};

struct OpacityCase {
    const char* fill;
    double opacity;
    Rgba expect;  // straight alpha: the colour survives, only alpha drops
};

TEST(SvgRaster, UnpremultipliesSoHalfTransparentPixelsKeepTheirColour) {
    // Alpha is the opacity times 255, rounded: 0.25 gives 63.75, so 64. Orange at half opacity
    // must stay (255, 128, 0); left premultiplied it would read about (128, 64, 0).
    const OpacityCase cases[] = {
        {"#FF8000", 0.5, {255, 128, 0, 128}},
        {"#4FA3F7", 0.25, {79, 163, 247, 64}},
        {"#24324A", 1.0, {36, 50, 74, 255}},
        {"#FFFFFF", 0.1, {255, 255, 255, 26}},
    };
    for (auto& c : cases) {
        std::string svg = std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8">)") +
                          "<rect width=\"8\" height=\"8\" fill=\"" + c.fill + "\" fill-opacity=\"" +
                          std::to_string(c.opacity) + "\"/></svg>";
        std::string err;
        SDL_Surface* s = RasteriseSvgData(svg, 8, 8, &err);
        ASSERT_NE(s, nullptr) << err;
        EXPECT_EQ(s->format->format, SDL_PIXELFORMAT_ARGB8888);
        // The rectangle fills the whole 8 x 8 picture, so a pixel in the middle is free of edge
        // smoothing.
        EXPECT_TRUE(PixelOf(s, 4, 4).Near(c.expect, 3)) << c.fill << " got " << PixelOf(s, 4, 4);
        SDL_FreeSurface(s);
    }
}

TEST(SvgRaster, BadInputFailsWithAReason) {
    std::string err;
    EXPECT_EQ(RasteriseSvgData("<svg", 8, 8, &err), nullptr);
    EXPECT_FALSE(err.empty());
    // Here the SVG is well formed and the zero width is what must be refused.
    EXPECT_EQ(RasteriseSvgData(R"(<svg xmlns="http://www.w3.org/2000/svg"/>)", 0, 8, &err), nullptr);
}

TEST(SvgRaster, IntrinsicSizeAt96DpiOrFromTheViewBox) {
    TempDir dir;
    // Writes the text to a file in the temporary folder and returns its path, since
    // SvgIntrinsicSize reads from a file.
    auto write = [&](const char* name, const char* text) {
        std::string p = dir / name;
        FILE* f = std::fopen(p.c_str(), "w");
        std::fputs(text, f);
        std::fclose(f);
        return p;
    };
    auto cm = SvgIntrinsicSize(
        write("cm.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="5cm" height="1in"/>)"));
    ASSERT_TRUE(cm);
    // 5 cm is 5 / 2.54 inches, and times 96 that is 188.976 pixels.
    EXPECT_NEAR(cm->x, 188.976f, 0.01f);  // 90 dpi would give 177.165
    EXPECT_NEAR(cm->y, 96.0f, 0.01f);
    auto vb =
        SvgIntrinsicSize(write("vb.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 20"/>)"));
    ASSERT_TRUE(vb);
    // With neither width nor height given, the viewBox's own 10 x 20 becomes the size.
    EXPECT_EQ(*vb, (Vec2{10, 20}));
}

TEST(Sprites, ManifestValuesDefaultsAndRefusedNames) {
    HeadlessScene s(64, 36);
    SpriteLibrary& lib = s.ctx().sprites();
    const SpriteInfo* marker = lib.Find("Art/Marker");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->pivot, (Vec2{0, 0}));
    EXPECT_EQ(marker->ppu, 50);
    EXPECT_EQ(marker->size, (Vec2{50, 50}));  // viewBox only
    // World size is pixels over pixels per unit: 50 / 50 = 1.
    EXPECT_EQ(marker->worldSize(), (Vec2{1, 1}));

    const SpriteInfo* sized = lib.Find("Art/Sized");
    ASSERT_NE(sized, nullptr);
    EXPECT_EQ(sized->size, (Vec2{120, 60}));
    EXPECT_EQ(sized->pivot, (Vec2{0.25f, 1}));

    const SpriteInfo* ring = lib.Find("Art/Ring");  // on disk, not in the manifest
    ASSERT_NE(ring, nullptr);
    // With no manifest entry the pivot falls back to the centre and the scale to 100 pixels per
    // unit.
    EXPECT_EQ(ring->pivot, (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(ring->ppu, 100);
    EXPECT_EQ(ring->size, (Vec2{60, 60}));

    LogCapture log;
    // These must all count as missing, whether the name climbs out of the asset folder, is
    // absolute, or has no file behind it.
    for (const char* bad : {"Art/Escape", "../Art/Block", "/etc/passwd", "Art/../../x", "Art/Nope"})
        EXPECT_FALSE(lib.Exists(bad)) << bad;
    EXPECT_EQ(lib.Find("Art/Broken"), nullptr);  // parse failure: missing, not a crash
}

TEST(Sprites, MissingSpriteIsLoggedOnceAndDrawsNothing) {
    HeadlessScene s(64, 36);
    s.camera->backgroundColor = kBg;
    LogCapture log;
    auto* r = s.Add<SpriteRenderer>("Ghost");
    r->sprite.path = "Art/Nope";
    auto* r2 = s.Add<SpriteRenderer>("Ghost2");
    r2->sprite.path = "Art/Nope";
    // Two renderers over five frames ask for the same missing sprite again and again, yet the log
    // may name it once.
    RunFrames(s.world, 5);
    int lines = 0;
    for (auto& l : log.Lines()) lines += l.find("Art/Nope") != std::string::npos;
    EXPECT_EQ(lines, 1);
    Frame f(s.ctx());
    // Bounds gives x = -1 when no pixel differs from the background, so nothing was drawn, not
    // even a placeholder.
    EXPECT_EQ(f.Bounds(ToRgba(kBg), 0).x, -1);
}

TEST(Sprites, TexturesAreSharedWithinASizeBucket) {
    HeadlessScene s(64, 36);
    SpriteLibrary& lib = s.ctx().sprites();
    // Sizes round up to steps of 2^(1/8), about 1.09, from the sprite's own 100 pixels. 93 lies
    // above the step at 91.7 and so shares the 100 texture; 104 goes to 109.05, which makes a
    // texture 110 wide.
    TexturePtr a = lib.Texture("Art/Block", 100, 100);
    TexturePtr b = lib.Texture("Art/Block", 93, 93);    // rounds up into the same bucket
    TexturePtr c = lib.Texture("Art/Block", 104, 104);  // just over: the next one (2^(1/8) up)
    ASSERT_TRUE(a && c);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(a->width(), 100);
    EXPECT_EQ(c->width(), 110);
    EXPECT_EQ(lib.Texture("Art/Block", 104, 20), c);  // the larger side decides
    // Four requests led to two rasterisations, one for each bucket.
    EXPECT_EQ(lib.stats().rasterised, 2u);
    EXPECT_EQ(SpriteLibrary::BucketScale(1.0f), 1.0f);
    for (float k : {0.3f, 0.99f, 1.01f, 2.5f, 7.0f}) {
        // The chosen scale may not fall below the request, or art would be stretched up, and may
        // exceed it by at most one step. The small margins allow for float rounding.
        EXPECT_GE(SpriteLibrary::BucketScale(k), k * 0.9999f);
        EXPECT_LT(SpriteLibrary::BucketScale(k), k * 1.0906f);
    }
}

// A 1 x 1 unit marker with its pivot at its bottom-left, at the world origin,
// on a 320 x 180 output at 50 pixels per unit: the origin is pixel (160, 90).
struct PlaceCase {
    bool flipX, flipY;
    Vec3 scale;
    float angle;
    // SDL_Rect is borrowed as four numbers here: w and h hold the right and bottom pixel, not a
    // size, as in Frame::Bounds.
    SDL_Rect expect;  // x0, y0, x1, y1 inclusive
};

TEST(SpriteRendererPlacement, PivotFlipScaleAndRotation) {
    // The marker is 50 pixels square and grows right and up from its pivot, so unturned it covers
    // x 160 to 209 and y 40 to 89. Scale (2, 0.5) makes it 100 wide and 25 high: 160 to 259 and 65
    // to 89.
    const PlaceCase cases[] = {
        {false, false, {1, 1, 1}, 0, {160, 40, 209, 89}},
        {true, false, {1, 1, 1}, 0, {110, 40, 159, 89}},    // mirrored about the pivot
        {false, false, {-1, 1, 1}, 0, {110, 40, 159, 89}},  // a negative scale mirrors too
        {true, false, {-1, 1, 1}, 0, {160, 40, 209, 89}},   // and the two cancel
        {false, true, {1, 1, 1}, 0, {160, 90, 209, 139}},
        {false, false, {2, 0.5f, 1}, 0, {160, 65, 259, 89}},
        {false, false, {1, 1, 1}, 90, {110, 40, 159, 89}},  // a quarter turn left about the pivot
    };
    for (auto& c : cases) {
        // A new scene for each case keeps earlier markers out of the measured box.
        HeadlessScene s(320, 180);
        s.camera->backgroundColor = kBg;
        s.camera->orthographicSize = 1.8f;
        auto* r = s.Add<SpriteRenderer>("M");
        r->sprite.path = "Art/Marker";
        r->flipX = c.flipX;
        r->flipY = c.flipY;
        r->transform()->SetLocalScale(c.scale);
        r->transform()->SetEulerAngles({0, 0, c.angle});
        RunFrames(s.world, 1);
        // The high tolerance leaves out faint smoothed edge pixels, and the checks below allow one
        // pixel more. Bounds returns by value, so the temporary Frame may go at the end of the
        // line.
        SDL_Rect b = Frame(s.ctx()).Bounds(ToRgba(kBg), 40);
        SCOPED_TRACE(::testing::Message() << "flip " << c.flipX << c.flipY << " scale " << c.scale.x << ","
                                          << c.scale.y << " angle " << c.angle);
        EXPECT_NEAR(b.x, c.expect.x, 1);
        EXPECT_NEAR(b.y, c.expect.y, 1);
        EXPECT_NEAR(b.w, c.expect.w, 1);  // x1
        EXPECT_NEAR(b.h, c.expect.h, 1);  // y1
    }
}

TEST(SpriteRendererPlacement, WorldSizeIsKnownWithOrWithoutARenderer) {
    {
        HeadlessScene s(64, 36);
        auto* r = s.Add<SpriteRenderer>("M");
        r->sprite.path = "Art/Marker";
        r->transform()->SetLocalScale({-2, 0.5f, 1});
        // The mirrored scale of -2 still gives a positive width, because a size has no direction.
        EXPECT_EQ(r->WorldSize(), (Vec2{2, 0.5f}));
    }
    std::string keep = RenderAssets::Root();
    // With no renderer in the world, the sprite's size has to come from the assets under this
    // root.
    RenderAssets::SetRoot(RenderFixtureAssets());
    World w;
    auto* r = w.CreateObject("M")->AddComponent<SpriteRenderer>();
    r->sprite.path = "Art/Sized";
    // 120 x 60 pixels at 100 per unit.
    EXPECT_EQ(r->WorldSize(), (Vec2{1.2f, 0.6f}));
    r->sprite.path = "Art/Nope";
    // A missing sprite has zero size and is not an error for the caller.
    EXPECT_EQ(r->WorldSize(), (Vec2{0, 0}));
    RenderAssets::SetRoot(keep);
}

TEST(SpriteRendererPlacement, HalfTransparentArtBlendsWithoutDarkening) {
    HeadlessScene s(64, 64);
    s.camera->backgroundColor = kBg;
    s.camera->orthographicSize = 1;  // 32 px per unit; the glass is 1 x 1 unit
    // The sprite sits at the origin, which is the middle of the output, so pixel (32, 32) samples
    // its centre.
    s.Add<SpriteRenderer>("G")->sprite.path = "Art/Glass";
    RunFrames(s.world, 1);
    // 50% red over white is (255, 128, 128); premultiplied art drawn as straight gives (191, 128, 128).
    EXPECT_TRUE(Frame(s.ctx()).at(32, 32).Near({255, 128, 128, 255}, 3)) << Frame(s.ctx()).at(32, 32);
}

TEST(SpriteAssetKind, TheLoaderKnowsWhatASpriteIs) {
    std::string keep = RenderAssets::Root();
    RenderAssets::SetRoot(RenderFixtureAssets());
    RegisterSpriteAssetKind();
    EXPECT_TRUE(AssetKinds::Known("sprite"));
    EXPECT_TRUE(AssetKinds::Exists("sprite", "Art/Marker"));
    EXPECT_TRUE(AssetKinds::Exists("sprite", "Art/Ring"));
    EXPECT_FALSE(AssetKinds::Exists("sprite", "Art/Nope"));
    EXPECT_FALSE(AssetKinds::Exists("sprite", "../secret"));
    // The kind stays registered while the root changes, so the next check shows that lookups
    // follow the current root and not the one set at registration.
    RenderAssets::SetRoot(keep);
    EXPECT_TRUE(AssetKinds::Exists("sprite", "Art/Unit"));  // the game's own art
}

}  // namespace
}  // namespace loo::test
