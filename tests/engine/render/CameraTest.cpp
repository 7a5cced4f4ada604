/*
 * Checks an orthographic Camera's conversions between screen, viewport, draw-pixel and world
 * space, and the choice of the main camera. The parameterised tests set the process-wide Screen
 * size first and the camera takes its output size from there; a later test gives the camera its
 * own size instead. Expected positions are worked out from the camera's position, its half height
 * and the aspect ratio.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace loo {
namespace {

struct ScreenCase {
    int w, h;
    float size;
    Vec3 camPos;
};

class CameraFit : public ::testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override { Screen::Set(GetParam().w, GetParam().h); }
    // Screen outlives the test, so the default size is put back for whatever runs next.
    void TearDown() override { Screen::Set(Screen::kDefaultWidth, Screen::kDefaultHeight); }
};

void ExpectNear(Vec3 a, Vec3 b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST_P(CameraFit, EdgesRoundTripAndViewport) {
    const ScreenCase& c = GetParam();
    World w;
    Camera* cam = w.CreateObject("Cam")->AddComponent<Camera>();
    cam->transform()->SetPosition(c.camPos);
    cam->orthographicSize = c.size;
    const float W = float(c.w), H = float(c.h);
    // orthographicSize is half the visible height in world units; the aspect ratio turns it into
    // half the width. For 1024 x 768 at size 9 that is 9 * 1024 / 768 = 12.
    const float halfW = c.size * W / H;

    // The middles of the four edges, as the game's camera fitting asks for them (10 in front).
    ExpectNear(cam->ScreenToWorldPoint({0, H * 0.5f, 10}), c.camPos + Vec3{-halfW, 0, 10}, 1e-4f);
    ExpectNear(cam->ScreenToWorldPoint({W, H * 0.5f, 10}), c.camPos + Vec3{halfW, 0, 10}, 1e-4f);
    ExpectNear(cam->ScreenToWorldPoint({W * 0.5f, H, 10}), c.camPos + Vec3{0, c.size, 10}, 1e-4f);
    ExpectNear(cam->ScreenToWorldPoint({W * 0.5f, 0, 10}), c.camPos + Vec3{0, -c.size, 10}, 1e-4f);

    // Two opposite corners, a fractional point at another depth, and the centre at depth 0, where
    // the world point is the camera's own position.
    for (Vec3 s : {Vec3{0, 0, 10}, Vec3{W, H, 10}, Vec3{123.5f, 456.25f, 3}, Vec3{W * 0.5f, H * 0.5f, 0}}) {
        ExpectNear(cam->WorldToScreenPoint(cam->ScreenToWorldPoint(s)), s, 1e-3f);
        Vec3 world = cam->ScreenToWorldPoint(s);
        ExpectNear(cam->ViewportToWorldPoint({s.x / W, s.y / H, s.z}), world, 1e-4f);
        // Draw pixels are y down.
        Vec2 px = cam->WorldToPixel(world);
        EXPECT_NEAR(px.x, s.x, 1e-3f);
        // Screen y counts up from the bottom, so on a 750 high screen s.y = 750 must give pixel
        // row 0.
        EXPECT_NEAR(px.y, H - s.y, 1e-3f);
        EXPECT_NEAR(cam->PixelToWorld(px).x, world.x, 1e-4f);
        EXPECT_NEAR(cam->PixelToWorld(px).y, world.y, 1e-4f);
    }
    EXPECT_NEAR(cam->pixelsPerUnit(), H / (2 * c.size), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CameraFit,
    ::testing::Values(ScreenCase{1334, 750, 5, {0, 0, -10}}, ScreenCase{1024, 768, 9, {0, 0, -10}},
                      ScreenCase{1334, 750, 5.002f, {2.5f, -1, -10}}, ScreenCase{1024, 768, 9, {-3, 4, -20}}),
    [](const ::testing::TestParamInfo<ScreenCase>& i) {
        // The index keeps names unique when a screen size repeats, as in 1334x750_0 and
        // 1334x750_2; GoogleTest rejects duplicates.
        return std::to_string(i.param.w) + "x" + std::to_string(i.param.h) + "_" + std::to_string(i.index);
    });

TEST(Camera, VisibleFrameMatchesTheLevelFrame) {
    // 16:9 at size 5 shows x in about [-8.9, 8.9]; 4:3 at size 9 shows [-12, 12].
    World w;
    Camera* cam = w.CreateObject("Cam")->AddComponent<Camera>();
    cam->SetPixelSize({1334, 750});
    EXPECT_NEAR(cam->ViewportToWorldPoint({1, 1, 10}).x, 8.893f, 1e-3f);
    cam->SetPixelSize({1024, 768});
    cam->orthographicSize = 9;
    EXPECT_NEAR(cam->ViewportToWorldPoint({0, 0, 10}).x, -12, 1e-4f);
    EXPECT_NEAR(cam->ViewportToWorldPoint({0, 0, 10}).y, -9, 1e-4f);
}

TEST(Camera, MainIsTheDeepestEnabledCameraFirstMadeOnTies) {
    World w;
    Camera* a = w.CreateObject("A")->AddComponent<Camera>();
    Camera* b = w.CreateObject("B")->AddComponent<Camera>();
    Camera* c = w.CreateObject("C")->AddComponent<Camera>();
    EXPECT_EQ(Camera::MainOf(w), a);  // all depth 0: the first made
    b->depth = 2;
    c->depth = 1;
    EXPECT_EQ(Camera::MainOf(w), b);
    // A disabled component and an inactive object must both drop out of the choice, so the answer
    // falls from depth 2 to depth 1 and then to 0.
    b->SetEnabled(false);
    EXPECT_EQ(Camera::MainOf(w), c);
    c->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::MainOf(w), a);
    EXPECT_EQ(Camera::main(), a);
}

}  // namespace
}  // namespace loo
