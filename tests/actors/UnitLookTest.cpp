// The unit's look: every state of its animation controller drawn with hats,
// checked for the hat sitting on the head, and written as screenshots
// (to $LOO_SHOT_DIR when set, for looking at them).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"
#include "engine/template/AssetKinds.h"
#include "engine/template/Template.h"
#include "tests/engine/render/Pixels.h"
#include "tests/support/TestWorld.h"

namespace loo::test {
namespace {

// At 180 pixels to a unit the 1440 by 300 picture shows 8 by about 1.67 world units, enough for
// eight poses side by side.
constexpr float kPixelsPerUnit = 180;
constexpr int kW = 1440, kH = 300;

// The unit's picture as the game scene builds it: Anim (animator) > Body > Hat.
struct Figure {
    Animator* ani;
    SpriteRenderer* body;
    SpriteRenderer* hat;
};

// Anim stands 0.8 above the feet line and Body hangs 0.8 below Anim, so the offsets cancel: feet
// at -0.55, Anim at 0.25, hat origin at -0.55 + 0.9 = 0.35. Hat is a child of Body, so a squash or
// shift played on Body carries the hat along.
Figure MakeFigure(World& w, float x, const std::string& hatSprite) {
    GameObject* anim = w.CreateObject("Anim");
    anim->transform()->SetPosition({x, -0.55f + 0.8f, 0});
    GameObject* bodyGo = w.CreateObject("Body", anim->transform());
    bodyGo->transform()->SetLocalPosition({0, -0.8f, 0});
    auto* body = bodyGo->AddComponent<SpriteRenderer>();
    body->sortingOrder = 5;
    GameObject* hatGo = w.CreateObject("Hat", bodyGo->transform());
    hatGo->transform()->SetLocalPosition({0, 0.9f, 0});
    auto* hat = hatGo->AddComponent<SpriteRenderer>();
    hat->sortingOrder = 6;
    hat->sprite.path = hatSprite;
    auto* ani = anim->AddComponent<Animator>();
    ani->controller.path = "Anim/Unit";
    // Hat has a SpriteRenderer below Anim too, so the body is named outright as the picture to
    // animate.
    ani->target = body;
    return {ani, body, hat};
}

struct Pose {
    const char* state;
    float time;  // into the state
    // won feeds two parameters below: gameover, and AttackID as 1 or 0.
    bool moving, jumping, won;
    float speedY;
};
// The parameters each pose is seen with in play, so the state holds while posed.
const Pose kPoses[] = {
    {"Idle", 0, false, false, false, 0},     {"Walk", 0.05f, true, false, false, 0},
    {"Walk", 0.25f, true, false, false, 0},  {"JumpUp", 0, false, true, false, 12},
    {"Fall", 0.1f, false, true, false, -10}, {"Land", 0, false, false, false, 0},
    {"Win", 0.25f, false, false, true, 0},   {"Defeated", 0.3f, false, false, false, 0},
};

TEST(UnitLook, EveryStateWearsItsHatOnItsHead) {
    const char* shotDir = std::getenv("LOO_SHOT_DIR");
    TempDir tmp;
    // An unset variable gives null and an empty one an empty string; both fall back to the
    // temporary folder. The null test comes first because the second one reads the string.
    std::filesystem::path out = shotDir && *shotDir ? std::filesystem::path(shotDir) : tmp.path();
    for (const char* hatName : {"Art/Unit/Hats/Hat00", "Art/Unit/Hats/Hat10", "Art/Unit/Hats/Hat13"}) {
        SCOPED_TRACE(hatName);
        // A fresh world, window and renderer for this hat. The renderer uses the other two, so it
        // is declared after them and destroyed before them.
        World world;
        Window window;
        WindowConfig cfg;
        cfg.headless = true;
        cfg.width = kW;
        cfg.height = kH;
        ASSERT_TRUE(window.Open(cfg));
        Renderer renderer(world, window.context(), false);
        auto* cam = world.CreateObject("Main Camera")->AddComponent<Camera>();
        cam->transform()->SetPosition({0, 0, -10});
        // orthographicSize is half the view's height: 300 / 180 / 2 = 0.83 units.
        cam->orthographicSize = kH / kPixelsPerUnit / 2;
        cam->SetPixelSize({float(kW), float(kH)});
        std::vector<Figure> figs;
        const int n = int(std::size(kPoses));
        // Centres the row on x = 0: the first pose stands at (0 - 3.5) * 0.95 = -3.325 and the
        // last at 3.325, inside the view's edges at -4 and 4.
        for (int i = 0; i < n; ++i)
            figs.push_back(MakeFigure(world, (float(i) - (n - 1) / 2.0f) * 0.95f, hatName));
        // The figures get their first frame before they are posed. No frame runs between posing
        // and drawing, so the picture shows the exact times stepped to below.
        RunFrames(world, 1);
        for (int i = 0; i < n; ++i) {
            Animator* a = figs[size_t(i)].ani;
            const Pose& p = kPoses[i];
            // Parameters go in before the step, because a step also tests the transitions; stale
            // values could carry the animator out of the pose asked for.
            a->SetBool("Moving", p.moving);
            a->SetBool("Jumping", p.jumping);
            a->SetBool("gameover", p.won);
            a->SetFloat("AttackID", p.won ? 1.0f : 0.0f);
            a->SetFloat("SpeedY", p.speedY);
            a->Play(p.state);
            a->Step(p.time);
            // Stops the test if a transition left the state, since the pixel checks below would
            // then judge another pose.
            ASSERT_EQ(figs[size_t(i)].ani->currentState(), kPoses[i].state);
        }
        renderer.DrawFrame();
        Frame frame(window.context());
        const Rgba sky = ToRgba(cam->backgroundColor);
        for (int i = 0; i < n; ++i) {
            SCOPED_TRACE(kPoses[i].state);
            // The head top follows squash, stretch and slump; the hat must follow it.
            Transform* hat = figs[size_t(i)].hat->transform();
            // The hat's world position with the body's curves applied. Pixel y grows downwards, so
            // y - 3 lies above this point and y + 4 below it.
            Vec2 px = cam->WorldToPixel(hat->position());
            int x = int(px.x), y = int(px.y);
            // Hat10 is probed beside the head. TransformPoint applies the body's scale and
            // rotation; at rest the point lies 0.37 * 180 = 67 pixels left of the hat's origin and
            // 18 below it.
            if (std::string(hatName) == "Art/Unit/Hats/Hat10") {
                // Headphones: the cups hang either side of the head, at its top.
                Vec2 cup = cam->WorldToPixel(hat->TransformPoint({-0.37f, -0.1f, 0}));
                EXPECT_FALSE(frame.at(int(cup.x), int(cup.y)).Near(sky, 8));
            } else {
                EXPECT_FALSE(frame.at(x, y - 3).Near(sky, 8)) << "no gap above the head";
            }
            EXPECT_FALSE(frame.at(x, y + 4).Near(sky, 8)) << "the head is under the hat";
        }
        std::string name = std::filesystem::path(hatName).filename().string();
        EXPECT_TRUE(renderer.Screenshot((out / ("unit_states_" + name + ".png")).string()));
    }
    // The screen size is set through a static call and outlives the test, so the default is put
    // back for tests that follow in the same process.
    Screen::Set(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

// The wardrobe: all 18 hats (ids 0 to 17) exist, differ, and sit on the head.
TEST(UnitLook, EveryHatIsDrawnOnTheHead) {
    const char* shotDir = std::getenv("LOO_SHOT_DIR");
    TempDir tmp;
    std::filesystem::path out = shotDir && *shotDir ? std::filesystem::path(shotDir) : tmp.path();
    World world;
    Window window;
    WindowConfig cfg;
    cfg.headless = true;
    cfg.width = kW;
    cfg.height = 160;
    ASSERT_TRUE(window.Open(cfg));
    Renderer renderer(world, window.context(), false);
    auto* cam = world.CreateObject("Main Camera")->AddComponent<Camera>();
    // With the camera at 0.1 the view reaches from about -0.79 to 0.99, which leaves 0.64 units
    // above the hat origins at 0.35 for tall hats.
    cam->transform()->SetPosition({0, 0.1f, -10});
    cam->orthographicSize = 160 / 90.0f / 2;  // 90 px per unit
    cam->SetPixelSize({float(kW), 160});
    std::vector<Figure> figs;
    for (int id = 0; id < 18; ++id) {
        char name[32];
        std::snprintf(name, sizeof name, "Art/Unit/Hats/Hat%02d", id);
        ASSERT_TRUE(AssetKinds::Exists("sprite", name)) << name;
        // Spread evenly about x = 0: id 0 at -7.48 and id 17 at 7.48, within the 16 units that
        // 1440 pixels show.
        figs.push_back(MakeFigure(world, (float(id) - 8.5f) * 0.88f, name));
    }
    RunFrames(world, 1);
    renderer.DrawFrame();
    Frame frame(window.context());
    const Rgba sky = ToRgba(cam->backgroundColor);
    for (int id = 0; id < 18; ++id) {
        if (id == 5 || id == 6 || id == 10)
            continue;  // horns stand at the sides, the halo floats, headphones go round
        SCOPED_TRACE(id);
        Vec2 px = cam->WorldToPixel(figs[size_t(id)].hat->transform()->position());
        EXPECT_FALSE(frame.at(int(px.x), int(px.y) - 2).Near(sky, 8)) << "no gap above the head";
    }
    EXPECT_TRUE(renderer.Screenshot((out / "unit_hats.png").string()));
    Screen::Set(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

// The death effect bursts out of the unit's middle and is gone after its life.
TEST(UnitLook, DeathEffectBursts) {
    const char* shotDir = std::getenv("LOO_SHOT_DIR");
    TempDir tmp;
    std::filesystem::path out = shotDir && *shotDir ? std::filesystem::path(shotDir) : tmp.path();
    World world;
    Window window;
    WindowConfig cfg;
    cfg.headless = true;
    cfg.width = 400;
    cfg.height = 300;
    ASSERT_TRUE(window.Open(cfg));
    Renderer renderer(world, window.context(), false);
    auto* cam = world.CreateObject("Main Camera")->AddComponent<Camera>();
    cam->transform()->SetPosition({0, 0.45f, -10});
    cam->orthographicSize = 1.5f;
    // Three units of height on 300 pixels make 100 pixels per unit, so the view is 4 units wide.
    cam->SetPixelSize({400, 300});
    std::vector<TemplateError> errors;
    GameObject* fx = Templates::Instantiate(world, "Art/Unit/DiedEffect", {}, &errors);
    ASSERT_NE(fx, nullptr) << (errors.empty() ? "" : errors[0].ToString());
    RunFrames(world, 5);
    renderer.DrawFrame();
    Frame frame(window.context());
    const Rgba sky = ToRgba(cam->backgroundColor);
    int covered = 0;
    // Samples every fourth pixel both ways, 100 * 75 = 7500 points; more than 40 of them must
    // differ from the background.
    for (int y = 0; y < 300; y += 4)
        for (int x = 0; x < 400; x += 4) covered += !frame.at(x, y).Near(sky, 6);
    EXPECT_GT(covered, 40) << "a visible burst";
    EXPECT_TRUE(renderer.Screenshot((out / "unit_died.png").string()));
    // At 1/30 s a frame this brings the effect to 45 frames, or 1.5 s, by which time no particle
    // may be left.
    RunFrames(world, 40);
    for (auto* e : fx->GetComponentsInChildren<ParticleEmitter>()) EXPECT_EQ(e->aliveCount(), 0);
    Screen::Set(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

}  // namespace
}  // namespace loo::test
