/*
 * Converts between world positions, bottom-left screen points, viewport fractions and top-left
 * draw pixels, and picks the main camera. The conversions share one scale, taken from the output
 * height and used for both axes, so a wider output shows more world sideways. The viewport and
 * draw-pixel methods wrap the two screen-point methods, which undo each other.
 */
#include "engine/render/Camera.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"

namespace loo {

LOO_REGISTER(Camera)

void Camera::Bind(TypeBuilder<Camera>& b) {
    b.field("orthographicSize", &Camera::orthographicSize)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("depth", &Camera::depth)
        .readonly("aspect", &Camera::aspect)
        .op("SetOrthographicSize", &Camera::SetOrthographicSize);
}

Camera* Camera::main() {
    return World::HasCurrent() ? MainOf(World::Current()) : nullptr;
}

Camera* Camera::MainOf(const World& w) {
    Camera* best = nullptr;
    // The strict > keeps the camera found earlier when depths are equal, so the result follows the
    // order of the search.
    for (Camera* c : w.FindObjectsOfType<Camera>())
        if (c->isActiveAndEnabled() && (!best || c->depth > best->depth)) best = c;
    return best;
}

Vec2 Camera::pixelSize() const {
    if (m_pixelSize.x > 0 && m_pixelSize.y > 0) return m_pixelSize;
    return Screen::size();
}

float Camera::aspect() const {
    Vec2 s = pixelSize();
    return s.x / s.y;
}

float Camera::pixelsPerUnit() const {
    // Keeps the division below finite for a zero or negative size. With size 5 and an output 1000
    // pixels high, the result is 100 pixels per unit.
    float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
    return pixelSize().y / (2 * size);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
    Vec3 cam = transform()->position();
    Vec2 px = pixelSize();
    float ppu = pixelsPerUnit();
    return {cam.x + (s.x - px.x * 0.5f) / ppu, cam.y + (s.y - px.y * 0.5f) / ppu, cam.z + s.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 w) const {
    Vec3 cam = transform()->position();
    Vec2 px = pixelSize();
    float ppu = pixelsPerUnit();
    return {(w.x - cam.x) * ppu + px.x * 0.5f, (w.y - cam.y) * ppu + px.y * 0.5f, w.z - cam.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    Vec2 px = pixelSize();
    return ScreenToWorldPoint({v.x * px.x, v.y * px.y, v.z});
}

Vec3 Camera::WorldToViewportPoint(Vec3 w) const {
    Vec2 px = pixelSize();
    Vec3 s = WorldToScreenPoint(w);
    return {s.x / px.x, s.y / px.y, s.z};
}

Vec2 Camera::PixelToWorld(Vec2 p) const {
    return ScreenToWorldPoint({p.x, pixelSize().y - p.y, 10}).xy();
}

Vec2 Camera::WorldToPixel(Vec3 w) const {
    Vec3 s = WorldToScreenPoint(w);
    return {s.x, pixelSize().y - s.y};
}

}  // namespace loo
