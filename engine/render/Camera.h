#pragma once
// The orthographic world camera. It looks along +z from its position, so a
// screen point's z is the distance in front of it. Only its position is used:
// the game's camera never rotates.
//
// Screen points here are in pixels with the origin at the bottom-left and y up
// (the convention the game's fitting code uses: the top middle is (w/2, h)).
// Pixel points for drawing and SDL events are y down: use PixelToWorld.
//
// The main camera is the enabled camera on an active object with the highest
// `depth`; among equals the first one made wins.
#include "engine/core/Bind.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/math/Vec.h"

namespace loo {

class Camera : public Behaviour {
    LOO_COMPONENT(Camera, Behaviour)
public:
    static void Bind(TypeBuilder<Camera>& b);

    float orthographicSize = 5;  // half the visible height in world units
    Color backgroundColor{0xDF / 255.0f, 0xF3 / 255.0f, 1.0f, 1.0f};
    float depth = 0;

    // The main camera of the current world, or of `w`; nullptr when there is none.
    static Camera* main();
    static Camera* MainOf(const World& w);

    // The pixel size the camera maps to (the Screen, unless overridden: tests, off-screen views).
    Vec2 pixelSize() const;
    void SetPixelSize(Vec2 px) { m_pixelSize = px; }

    float aspect() const;
    float orthoSize() const { return orthographicSize; }
    void SetOrthographicSize(float s) { orthographicSize = s; }
    // Screen pixels per world unit.
    float pixelsPerUnit() const;

    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // Viewport: (0, 0) bottom-left, (1, 1) top-right.
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    // Draw pixels (top-left origin, y down) to world, at the camera's plane + 10.
    Vec2 PixelToWorld(Vec2 px) const;
    Vec2 WorldToPixel(Vec3 world) const;

private:
    Vec2 m_pixelSize{0, 0};
};

}  // namespace loo
