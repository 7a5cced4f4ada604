/*
 * Sizes an orthographic camera from the screen's shape and keeps world objects attached to the
 * screen edges. Fit reads the pixels, picks a size, sets the camera, refreshes the four edge
 * points and then raises the fit counter. AdjustPosition remembers the counter value it last used
 * and snaps again when it differs, so no list of followers is needed.
 */
#include "actors/GameCamera.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace loo {

void GameCamera::Bind(TypeBuilder<GameCamera>& b) {
    b.field("curCamera", &GameCamera::curCamera)
        .state("width", &GameCamera::width)
        .state("height", &GameCamera::height)
        .state("rate", &GameCamera::rate)
        .field("sizeMin", &GameCamera::sizeMin)
        .field("sizeMax", &GameCamera::sizeMax)
        .field("rateMin", &GameCamera::rateMin)
        .field("rateMax", &GameCamera::rateMax)
        .state("leftCenterPos", &GameCamera::leftCenterPos)
        .state("rightCenterPos", &GameCamera::rightCenterPos)
        .state("topCenterPos", &GameCamera::topCenterPos)
        .state("bottomCenterPos", &GameCamera::bottomCenterPos)
        .readonly("CameraSize", &GameCamera::CameraSize)
        .op("Fit", &GameCamera::Fit);
}

LOO_REGISTER(GameCamera)

Camera* GameCamera::Cam() const {
    if (Camera* c = curCamera.Get()) return c;
    return Camera::main();
}

float GameCamera::SizeForRate(float r) const {
    // Between the limits the size falls in a straight line: a ratio of 1.6 is about 0.6 of the way
    // from 1.33333 to 1.778, which gives 9 - 0.6 * 4, about 6.6. Testing rateMax first also means
    // equal limits never reach the division.
    if (r >= rateMax) return sizeMin;
    if (r < rateMin) return sizeMax;
    return sizeMax - (r - rateMin) / (rateMax - rateMin) * (sizeMax - sizeMin);
}

Vec2 GameCamera::ScreenNow() const {
    if (Camera* c = Cam()) return c->pixelSize();
    return Screen::size();
}

void GameCamera::Awake() {
    SetInstance(this);
}

// Before the first frame is drawn, and before AdjustPosition snaps (0.01 s later).
void GameCamera::Start() {
    Fit();
}

void GameCamera::Fit() {
    Vec2 px = ScreenNow();
    width = px.x;
    height = px.y;
    // The size is already stored, so LateUpdate tries again once it changes. The counter is not
    // raised, and followers stay put.
    if (!(width > 0 && height > 0)) return;  // no screen yet
    rate = width / height;
    Log::Error("{}  rate", rate);
    cameraSize = SizeForRate(rate);
    Camera* cam = Cam();
    if (cam) {
        cam->SetOrthographicSize(cameraSize);
    } else if (!m_reportedNoCamera) {
        m_reportedNoCamera = true;
        Log::Error("GameCamera: no camera to fit");
    }
    // The edge points come from the camera's view, so they must be read after its new size is set.
    BorderTopY();
    BorderBottomY();
    BorderLeftX();
    BorderRightX();
    // Raised last, so a follower that sees a new count also finds the new camera size.
    ++m_fits;
}

// A desktop window can change size at any time.
void GameCamera::LateUpdate() {
    Vec2 px = ScreenNow();
    if (px.x != width || px.y != height) Fit();
}

Vec3 GameCamera::ScreenToWorld(float x, float y) const {
    Camera* cam = Cam();
    // Without a camera the edge points all become the world origin.
    if (!cam) return {};
    return cam->ScreenToWorldPoint({x, y, kScreenDepth});
}

float GameCamera::BorderTopY() {
    topCenterPos = ScreenToWorld(width * 0.5f, height);
    return topCenterPos.y;
}

float GameCamera::BorderBottomY() {
    bottomCenterPos = ScreenToWorld(width * 0.5f, 0);
    return bottomCenterPos.y;
}

float GameCamera::BorderLeftX() {
    leftCenterPos = ScreenToWorld(0, height * 0.5f);
    return leftCenterPos.x;
}

float GameCamera::BorderRightX() {
    rightCenterPos = ScreenToWorld(width, height * 0.5f);
    return rightCenterPos.x;
}

Vec3 GameCamera::GetLeftCenterPos() {
    // Recomputes the point first, so the result fits the camera as it is now and not as it was at
    // the last fit.
    BorderLeftX();
    return leftCenterPos;
}

void AdjustPosition::Bind(TypeBuilder<AdjustPosition>& b) {
    b.field("ePosition", &AdjustPosition::ePosition)
        .field("offset", &AdjustPosition::offset)
        .op("Adjust", &AdjustPosition::Adjust);
}

LOO_REGISTER(AdjustPosition)

void AdjustPosition::Start() {
    // The camera is sized by then.
    Invoke("Adjust", kDelay);
}

void AdjustPosition::Adjust() {
    GameCamera* gc = GameCamera::Instance();
    Transform* t = transform();
    // A second snap (after a refit) starts from where the first one left the free axes.
    Vec3 p = m_placed ? t->position() - offset : t->position();
    // Set after p is read, because the first snap has no offset to take back. Later ones do: with
    // a TOP snap and an offset of x 1, an object placed at x 5 goes to 6, and a refit takes it to
    // 5 and back to 6 instead of on to 7.
    m_placed = true;
    m_fitSeen = gc->fitCount();
    switch (ePosition) {
        case EAdjustPosition::TOP:
            p.y = gc->BorderTopY();
            break;
        case EAdjustPosition::BOTTOM:
            p.y = gc->BorderBottomY();
            break;
        case EAdjustPosition::LEFT:
            p.x = gc->BorderLeftX();
            break;
        case EAdjustPosition::RIGHT:
            p.x = gc->BorderRightX();
            break;
        default:
            return;
    }
    t->SetPosition(p + offset);
}

void AdjustPosition::LateUpdate() {
    // Until the delayed first snap has run there is nothing to correct, and a refit in that time
    // is picked up by the snap itself.
    if (!m_placed) return;
    GameCamera* gc = GameCamera::Peek();
    if (gc && gc->fitCount() != m_fitSeen) Adjust();
}

}  // namespace loo
