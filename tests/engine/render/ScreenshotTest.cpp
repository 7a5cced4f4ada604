/*
 * Draws one fixed scene through the headless renderer and checks the saved picture against a
 * stored reference and against the live frame. The other tests cover which file names a screenshot
 * accepts and the driver command that takes one. Pictures are converted to ARGB8888 before their
 * pixels are read, because PixelOf decodes that layout. Tests that change the working directory or
 * the Screen size put them back at the end.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/app/Driver.h"
#include "engine/core/Random.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderDriverCommands.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "tests/engine/render/Pixels.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/TestWorld.h"

namespace loo::test {
namespace {

namespace fs = std::filesystem;

// Every kind of drawable, overlapping, on a small output.
void BuildGoldenScene(HeadlessScene& s) {
    s.camera->backgroundColor = *Color::FromHex("#DFF3FF");
    s.camera->orthographicSize = 1.8f;  // 50 px per unit on 320 x 180
    // Back sits at z = 1 with the default sorting order, while Front has order 1, so the ring is
    // drawn over the block where they overlap.
    auto* back = s.Add<SpriteRenderer>("Back", {-1.5f, 0.3f, 1});
    back->sprite.path = "Art/Block";
    back->transform()->SetLocalScale({1.2f, 1.2f, 1});
    auto* front = s.Add<SpriteRenderer>("Front", {-1.0f, 0, 0});
    front->sprite.path = "Art/Ring";
    front->sortingOrder = 1;
    auto* turned = s.Add<SpriteRenderer>("Turned", {0.6f, -0.6f});
    turned->sprite.path = "Art/Block";
    turned->transform()->SetEulerAngles({0, 0, 30});
    turned->transform()->SetLocalScale({0.6f, 0.6f, 1});
    // Partial alpha and the 30 degree turn bring tinting, blending and rotated edges into the
    // reference.
    turned->color = Color(1, 1, 1, 0.7f);
    auto* mirrored = s.Add<SpriteRenderer>("Mirrored", {1.6f, 0.2f});
    mirrored->sprite.path = "Art/Sized";
    mirrored->flipX = true;
    auto* glass = s.Add<SpriteRenderer>("Glass", {-0.4f, 0.4f});
    glass->sprite.path = "Art/Glass";
    glass->sortingOrder = 2;
    auto* line = s.Add<LineRenderer>("Line");
    line->positions = {{-3, -1.5f}, {-2, -0.8f}, {-1, -1.5f}, {0, -0.8f}};
    line->width = 0.12f;
    line->color = *Color::FromHex("#8C6CF2");
    auto* text = s.Add<TextMesh>("Sign", {0, 1.4f});
    text->text = "Loo 你好";
    text->fontSize = 40;
    text->characterSize = 0.1f;
    text->anchor = TextAnchor::MiddleCenter;
    text->color = *Color::FromHex("#24324A");
    // The burst must scatter the same way on every run, so the seed is set before Play emits it.
    Random::Seed(11);
    auto* fx = s.Add<ParticleEmitter>("Fx", {2, -1.2f});
    // The emitter is stopped while its fields are set; the later Play then emits the 12 particles,
    // and a rate of 0 adds none after them.
    fx->Stop();
    fx->burst = 12;
    fx->rate = 0;
    fx->speed = 1;
    fx->startColor = *Color::FromHex("#FFB13B");
    fx->Play();
    // Overlays draw in output pixels with y down, so this panel covers x 4 to 83 and y 150 to 175
    // whatever the camera shows.
    s.renderer->AddOverlay(0, [](RenderContext& ctx) {
        ctx.FillRect({4, 150, 80, 26}, Color(1, 1, 1, 0.96f));
        ctx.DrawRect({4, 150, 80, 26}, *Color::FromHex("#6B7A90"), 2);
        // The clip is narrower than the panel and ends at x = 54, so longer text is cut there and
        // the right part of the panel stays plain. PopClip must match it, or later drawing would
        // be clipped too.
        ctx.PushClip({4, 150, 50, 26});
        ctx.DrawText("GUI 界面", {10, 153}, 18, *Color::FromHex("#24324A"));
        ctx.PopClip();
    });
}

struct Diff {
    long over = 0;  // pixels off by more than the tolerance
    int worst = 0;
};

// Both surfaces must be ARGB8888, and b at least as large as a, since a's size drives the loops.
// Alpha is not compared.
Diff Compare(SDL_Surface* a, SDL_Surface* b, int tol) {
    Diff d;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            Rgba p = PixelOf(a, x, y), q = PixelOf(b, x, y);
            // A pixel counts by its worst channel: (100, 50, 0) against (110, 20, 0) gives 30,
            // which is over a tolerance of 24.
            int m = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            // The worst difference is kept even when it is within the tolerance, so a failure
            // message can show how far off the picture is.
            d.worst = std::max(d.worst, m);
            if (m > tol) ++d.over;
        }
    return d;
}

TEST(Screenshot, HeadlessFrameMatchesTheStoredReference) {
    HeadlessScene s(320, 180);
    BuildGoldenScene(s);
    RunFrames(s.world, 6);
    TempDir dir;
    std::string shot = dir / "golden.png";
    ASSERT_TRUE(s.renderer->Screenshot(shot));
    const std::string golden = std::string(LOO_SOURCE_DIR) + "/tests/engine/render/golden/scene.png";
    // The copy happens before the reference is loaded, so an updating run compares the new picture
    // with itself.
    if (std::getenv("LOO_UPDATE_GOLDEN")) fs::copy_file(shot, golden, fs::copy_options::overwrite_existing);
    SDL_Surface* want = IMG_Load(golden.c_str());
    ASSERT_NE(want, nullptr) << "no reference at " << golden << " (LOO_UPDATE_GOLDEN=1 writes it)";
    SDL_Surface* gotRaw = IMG_Load(shot.c_str());
    ASSERT_NE(gotRaw, nullptr);
    // IMG_Load picks a pixel format to suit the file, so both pictures are converted to the one
    // layout PixelOf can read.
    SDL_Surface* w = SDL_ConvertSurfaceFormat(want, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* g = SDL_ConvertSurfaceFormat(gotRaw, SDL_PIXELFORMAT_ARGB8888, 0);
    ASSERT_EQ(g->w, w->w);
    ASSERT_EQ(g->h, w->h);
    // Font rasterisers and blend rounding differ a little between builds.
    Diff d = Compare(g, w, 24);
    // Up to half a percent of the pixels may be off: 320 * 180 / 200 = 288.
    EXPECT_LE(d.over, g->w * g->h / 200) << "worst channel difference " << d.worst << "; see " << shot;
    SDL_FreeSurface(want);
    SDL_FreeSurface(gotRaw);
    SDL_FreeSurface(w);
    SDL_FreeSurface(g);
}

TEST(Screenshot, PngRoundTripsThePixelsAndSeesEveryLayer) {
    HeadlessScene s(320, 180);
    BuildGoldenScene(s);
    RunFrames(s.world, 1);
    TempDir dir;
    std::string shot = dir / "x.png";
    ASSERT_TRUE(s.renderer->Screenshot(shot));
    SDL_Surface* raw = IMG_Load(shot.c_str());
    ASSERT_NE(raw, nullptr);
    SDL_Surface* back = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    Frame f(s.ctx());
    // PNG is lossless and no frame runs between the screenshot and the read back, so not one pixel
    // may differ.
    EXPECT_EQ(Compare(back, f.s.get(), 0).over, 0);
    // Spot checks: sky, the blue block, the overlay's white panel.
    EXPECT_TRUE(f.at(300, 10).Near({0xDF, 0xF3, 0xFF, 255}, 2)) << f.at(300, 10);
    // At 50 pixels per unit, pixel (60, 90) is world point (-2, 0), which lies on the Back sprite
    // and left of the ring.
    EXPECT_TRUE(f.at(60, 90).Near({0x4F, 0xA3, 0xF7, 255}, 2)) << f.at(60, 90);
    // Right of the clip, so no text reaches it. The panel is 96% white over the scene, so the
    // result is just short of 255 and needs the wider tolerance.
    EXPECT_TRUE(f.at(70, 170).Near({255, 255, 255, 255}, 6)) << f.at(70, 170);
    SDL_FreeSurface(raw);
    SDL_FreeSurface(back);
    // A folder that does not exist makes Screenshot return false; it is not created here.
    EXPECT_FALSE(s.renderer->Screenshot(dir / "no/such/folder/x.png"));
}

TEST(Screenshot, OutsidePathsAreRefused) {
    TempDir dir;
    fs::path keep = fs::current_path();
    // Relative names are resolved from the working directory, so the test moves into a temporary
    // one to keep the real one untouched.
    fs::current_path(dir.path());
    struct Case {
        const char* file;
        bool ok;
    };
    // Accepted names stay below the working directory and end in .png. Parent steps are refused
    // even after a valid folder, as are absolute and home paths, an empty name and a .png that is
    // not the last extension.
    const Case cases[] = {
        {"a.png", true},       {"shots/level1.png", true}, {"../a.png", false}, {"shots/../../a.png", false},
        {"/tmp/a.png", false}, {"~/a.png", false},         {"a.txt", false},    {"", false},
        {"a.PNG.exe", false},
    };
    for (auto& c : cases) {
        std::string err;
        std::string p = Renderer::CheckScreenshotPath(c.file, &err);
        // An empty result means the name was refused, and err then holds the reason.
        EXPECT_EQ(!p.empty(), c.ok) << c.file << ": " << err;
        if (!c.ok) {
            EXPECT_NE(err.find("screenshot file"), std::string::npos);
        }
    }
    // Nothing here saves a picture, so the folder was made by the check itself when it accepted
    // shots/level1.png.
    EXPECT_TRUE(fs::is_directory(dir.path() / "shots"));
    fs::current_path(keep);
}

TEST(Screenshot, DriverCommandWorksWithNoRendererOfItsOwn) {
    RegisterRenderDriverCommands();
    // The size expected below, 1334 x 750, comes from this default config.
    AppConfig::Set(AppConfig{});  // the default screen, whatever ran before
    TempDir dir;
    fs::path keep = fs::current_path();
    fs::current_path(dir.path());
    {
        // This world has no Renderer, so the command has to draw the scene for itself when asked.
        World w;
        Camera* cam = w.CreateObject("Main Camera")->AddComponent<Camera>();
        cam->backgroundColor = Color(1, 0, 0, 1);
        Driver d(w);
        auto ok = d.Handle(R"({"do": "screenshot", "file": "shots/one.png"})");
        ASSERT_TRUE(ok["ok"].get<bool>()) << ok.dump();
        EXPECT_EQ(ok["value"]["size"], nlohmann::json::array({1334, 750}));
        SDL_Surface* img = IMG_Load("shots/one.png");
        ASSERT_NE(img, nullptr);
        EXPECT_EQ(img->w, 1334);
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_ARGB8888, 0);
        EXPECT_TRUE(PixelOf(argb, 10, 10).Near({255, 0, 0, 255}, 0));  // the camera's colour: drawn on demand
        SDL_FreeSurface(argb);
        SDL_FreeSurface(img);

        // A path out of the folder, a missing name, a name of the wrong type and an unknown key.
        // Each must come back as a reply with an error, not as an exception.
        for (const char* bad :
             {R"({"do": "screenshot", "file": "../x.png"})", R"({"do": "screenshot"})",
              R"({"do": "screenshot", "file": 3})", R"({"do": "screenshot", "file": "a.png", "x": 1})"}) {
            auto no = d.Handle(bad);
            EXPECT_FALSE(no["ok"].get<bool>()) << bad;
            EXPECT_TRUE(no.contains("error")) << bad;
        }
        // The refused ../x.png would have landed in the parent of the temporary folder.
        EXPECT_FALSE(fs::exists(dir.path().parent_path() / "x.png"));
    }
    fs::current_path(keep);
    Screen::Set(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

}  // namespace
}  // namespace loo::test
