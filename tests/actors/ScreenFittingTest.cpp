// Fitting the camera, edge-snapped objects, the canvas match and the backdrop to the screen.
#include <gtest/gtest.h>

#include <fstream>

#include "actors/GameCamera.h"
#include "actors/ScreenFitting.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "tests/support/TestWorld.h"

namespace loo::test {
namespace {

// Screen size is global: every test here leaves the default behind.
struct ScreenFit : ::testing::Test {
    World world;
    // Runs after a failed assertion too, so a failing test does not pass its screen size on to the
    // next one.
    void TearDown() override { Screen::Set(Screen::kDefaultWidth, Screen::kDefaultHeight); }

    GameCamera* MakeCamera() {
        GameObject* go = world.CreateObject("Main Camera");
        go->transform()->SetPosition({0, 0, -10});
        auto* cam = go->AddComponent<Camera>();
        auto* gc = go->AddComponent<GameCamera>();
        // Assigned by hand before the first frame, so the camera is in place when the fitting
        // first runs.
        gc->curCamera = cam;
        return gc;
    }
};

TEST_F(ScreenFit, CameraSizeFollowsTheAspectRatio) {
    struct Case {
        int w, h;
        float size;
    };
    // The sizes lie on a straight line between two flat ends: 9 at 4:3 and squarer, 5 from an
    // aspect of 1.778 up. For 1440 x 960 the aspect is 1.5, so 9 - (1.5 - 1.3333) * 4 / (1.778 -
    // 1.3333) = 7.5. 1920 x 1080 is 1.7778, a hair below the upper end, which gives 5.002 and not
    // 5. 1334 x 750 is 1.7787, just past it.
    const Case cases[] = {
        {1920, 1080, 5.002f}, {1280, 720, 5.002f}, {2340, 1080, 5}, {2000, 1000, 5}, {1024, 768, 9},
        {1440, 960, 7.5f},    {1080, 1920, 9},     {768, 1024, 9},  {1000, 1000, 9}, {1334, 750, 5.0f},
    };
    GameCamera* gc = MakeCamera();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        Screen::Set(c.w, c.h);
        RunFrames(world, 1);  // started, or refitted after the resize
        EXPECT_NEAR(gc->CameraSize(), c.size, 0.002f);
        EXPECT_EQ(gc->curCamera->orthographicSize, gc->CameraSize());
        // The edges are where the camera shows them.
        float halfW = gc->CameraSize() * float(c.w) / float(c.h);
        // An orthographic size is half the visible height, and half the width is that times the
        // aspect. At 1024 x 768 this is 9 up and down and 9 * 4 / 3 = 12 to either side.
        EXPECT_NEAR(gc->BorderTopY(), gc->CameraSize(), 1e-3f);
        EXPECT_NEAR(gc->BorderBottomY(), -gc->CameraSize(), 1e-3f);
        EXPECT_NEAR(gc->BorderLeftX(), -halfW, 1e-3f);
        EXPECT_NEAR(gc->BorderRightX(), halfW, 1e-3f);
        EXPECT_NEAR(gc->GetLeftCenterPos().z, 0, 1e-4f) << "10 in front of the camera";
    }
}

TEST_F(ScreenFit, AdjustPositionSnapsToAnEdgeAfterTheCameraAndFollowsAResize) {
    Screen::Set(1920, 1080);
    MakeCamera();
    GameObject* sign = world.CreateObject("Sign");
    sign->transform()->SetPosition({3, 2, 5});
    auto* adj = sign->AddComponent<AdjustPosition>();
    adj->ePosition = EAdjustPosition::LEFT;
    adj->offset = {1, 0, 0};
    RunFrames(world, 1);
    EXPECT_EQ(sign->transform()->position(), (Vec3{3, 2, 5})) << "waits 0.01 s";
    RunFrames(world, 1);
    // Half the width at 16:9 is 5.002 * 1920 / 1080 = 8.89, so the sign ends near x = -7.89. Only
    // the coordinate across the edge is replaced; y and z keep their placed values.
    const float left = -5.002f * 1920 / 1080;
    EXPECT_NEAR(sign->transform()->position().x, left + 1, 2e-3f) << "one unit inside the left edge";
    EXPECT_EQ(sign->transform()->position().y, 2);
    EXPECT_EQ(sign->transform()->position().z, 5);

    Screen::Set(1024, 768);  // the window is made squarer
    RunFrames(world, 2);
    // At 4:3 the left edge is at -12. The result is -11 because the offset is applied afresh to
    // the new edge and does not add up over refits.
    EXPECT_NEAR(sign->transform()->position().x, -12 + 1, 2e-3f);
    EXPECT_EQ(sign->transform()->position().y, 2);

    struct Case {
        EAdjustPosition where;
        Vec3 expect;
    };
    // The screen is still 1024 x 768, with edges at 9 and 12. The offset counts on both axes: at
    // the top it gives 9 + 0.5 = 9.5, and at the right edge it moves the kept y from 2 to 2.5.
    const Case cases[] = {{EAdjustPosition::TOP, {3, 9.5f, 5}},
                          {EAdjustPosition::BOTTOM, {3, -8.5f, 5}},
                          {EAdjustPosition::RIGHT, {12, 2.5f, 5}}};
    for (const Case& c : cases) {
        GameObject* go = world.CreateObject("Snap");
        go->transform()->SetPosition({3, 2, 5});
        auto* a = go->AddComponent<AdjustPosition>();
        a->ePosition = c.where;
        a->offset = {0, 0.5f, 0};
        RunFrames(world, 2);
        Vec3 p = go->transform()->position();
        EXPECT_NEAR(p.x, c.expect.x, 2e-3f);
        EXPECT_NEAR(p.y, c.expect.y, 2e-3f);
        EXPECT_EQ(p.z, 5);
    }
}

TEST(CanvasMatch, KeepsTheReferenceLengthThatFits) {
    struct Case {
        const char* what;
        int w, h;
        float match;  // negative: left unchanged
    };
    // A match of 1 keeps the reference height and 0 the reference width. The longer side is
    // divided by the shorter and compared with 1.778, and portrait gives the opposite answer to
    // landscape: 1024 x 768 and 768 x 1024 are both 1.333 but expect 0 and 1.
    const Case cases[] = {
        {"2:1 landscape keeps the height", 2000, 1000, 1},
        {"16:9 is just squarer than 1.778: keeps the width", 1920, 1080, 0},
        {"4:3 landscape keeps the width", 1024, 768, 0},
        {"4:3 portrait keeps the height", 768, 1024, 1},
        {"2:1 portrait keeps the width", 1000, 2000, 0},
        {"square is left alone", 900, 900, 0.37f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        Screen::Set(c.w, c.h);
        GameObject* root = w.CreateObject("UIRootCanvas");
        RectTransform::Ensure(root);
        root->AddComponent<Canvas>();
        auto* scaler = root->AddComponent<CanvasScaler>();
        // A value that neither answer produces, so the square row can tell "left unchanged" from a
        // match of 0 or 1.
        scaler->matchWidthOrHeight = 0.37f;
        auto* fit = root->AddComponent<UICanvasScaler>();
        RunFrames(w, 1);
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, c.match);
        // The scaler was never assigned here; the component has to find it on its own object.
        EXPECT_EQ(fit->canvasScaler.Get(), scaler);
    }
    // This test does not use the ScreenFit fixture, so it puts the global screen size back itself.
    Screen::Set(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

// A 16:9 picture of 1600 x 900 in its own art folder.
struct Backdrop : ScreenFit {
    TempDir dir;
    // Read when the fixture is constructed, before SetUp changes the art root, so TearDown can
    // restore the earlier folder.
    std::string oldRoot = RenderAssets::Root();
    RectTransform* canvas = nullptr;
    RectTransform* picture = nullptr;
    BackgroundFitter* fitter = nullptr;

    void SetUp() override {
        std::filesystem::create_directories(dir.path() / "Art");
        // The stream is a temporary that closes at the end of the statement, so the picture is
        // completely written before anything loads it.
        std::ofstream(dir / "Art/Promo.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="1600" height="900"><rect width="1600" height="900" fill="#4FA3F7"/></svg>)";
        RenderAssets::SetRoot(dir.path().string());
    }
    void TearDown() override {
        RenderAssets::SetRoot(oldRoot);
        // This override replaces the one in ScreenFit, so the base has to be called or the screen
        // size would stay changed.
        ScreenFit::TearDown();
    }
    // Builds the canvas and its picture for one screen size and runs a single frame to lay them
    // out. With a reference of 1334 x 750, keeping the height gives a width of 750 times the
    // aspect, and keeping the width gives a height of 1334 divided by it. Call it after SetUp,
    // since the picture path is relative to the art root and leaves off the .svg ending.
    void Build(int w, int h) {
        Screen::Set(w, h);
        GameObject* root = world.CreateObject("UIRootCanvas");
        canvas = RectTransform::Ensure(root);
        root->AddComponent<Canvas>();
        auto* scaler = root->AddComponent<CanvasScaler>();
        scaler->referenceResolution = {1334, 750};
        root->AddComponent<UICanvasScaler>();
        GameObject* pic = world.CreateObject("Backdrop", root->transform());
        picture = RectTransform::Ensure(pic);
        pic->AddComponent<Image>()->sprite.path = "Art/Promo";
        fitter = pic->AddComponent<BackgroundFitter>();
        RunFrames(world, 1);
    }
};

TEST_F(Backdrop, WideCanvasGetsFullWidthHangingFromTheTop) {
    Build(2000, 1000);  // keeps the reference height: a 1500 x 750 canvas
    ASSERT_NEAR(canvas->size().x, 1500, 0.5f);
    EXPECT_EQ(picture->pivot(), (Vec2{0.5f, 1}));
    EXPECT_EQ(picture->anchorMin(), (Vec2{0.5f, 1}));
    EXPECT_EQ(picture->anchoredPosition(), (Vec2{0, 0}));
    EXPECT_NEAR(picture->size().x, 1500, 0.5f);
    // At full width the 16:9 picture is 1500 * 9 / 16 = 843.75 tall, 93.75 more than the canvas.
    // The pivot and anchor at the top push that surplus out below.
    EXPECT_NEAR(picture->size().y, 843.75f, 0.5f) << "cropped at the bottom";
}

TEST_F(Backdrop, SquarerCanvasGetsFullHeightCentred) {
    Build(1024, 768);  // keeps the reference width: 1334 x 1000.5
    Vec2 c = canvas->size();
    ASSERT_NEAR(c.x, 1334, 0.5f);
    EXPECT_EQ(picture->pivot(), (Vec2{0.5f, 0.5f}));
    EXPECT_NEAR(picture->size().y, c.y, 0.5f);
    // Filling a height of 1000.5 makes the picture about 1779 wide on a canvas of 1334, so some
    // 222 units hang over on either side.
    EXPECT_NEAR(picture->size().x, 1600 * c.y / 900, 0.5f) << "cropped left and right";
}

TEST_F(Backdrop, PortraitCanvasGetsFullWidthCentred) {
    Build(750, 1334);
    // The expected size is worked out from the canvas as it was laid out, so the test checks the
    // full width and the 16:9 shape without fixing the canvas size itself.
    Vec2 c = canvas->size();
    EXPECT_EQ(picture->pivot(), (Vec2{0.5f, 0.5f}));
    EXPECT_NEAR(picture->size().x, c.x, 0.5f);
    EXPECT_NEAR(picture->size().y, 900 * c.x / 1600, 0.5f);
}

TEST_F(Backdrop, RefitsAfterAResizeAndSkipsWithoutACanvas) {
    Build(2000, 1000);
    Screen::Set(1024, 768);
    RunFrames(world, 1);
    // The first layout hung from the top, so a centred pivot shows that the resize chose the
    // layout anew and did not just rescale the old one.
    EXPECT_EQ(picture->pivot(), (Vec2{0.5f, 0.5f}));
    EXPECT_NEAR(picture->size().y, canvas->size().y, 0.5f);

    GameObject* lone = world.CreateObject("Lone");
    RectTransform::Ensure(lone);
    auto* f = lone->AddComponent<BackgroundFitter>();
    f->m_uiCanvasRect = nullptr;
    // From here on the canvas pointer dangles and must not be used; the frames below run with the
    // fitter's canvas reference empty.
    world.DestroyImmediate(canvas->gameObject());
    RunFrames(world, 2);  // nothing to fit against: no crash, nothing done
    EXPECT_FALSE(f->m_image);
}

}  // namespace
}  // namespace loo::test
