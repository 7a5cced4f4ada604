#pragma once
// Fits the world camera to the screen's aspect ratio and gives the world points
// of the middles of the four screen edges. Fitted at start and again whenever
// the window changes size (a desktop window can be resized).
#include "engine/core/Bind.h"
#include "game/core/Singleton.h"

namespace loo {

class Camera;

class GameCamera : public Singleton<GameCamera> {
    LOO_COMPONENT(GameCamera, Behaviour)
public:
    static void Bind(TypeBuilder<GameCamera>& b);

    // Screen points are turned into world points this far in front of the camera.
    static constexpr float kScreenDepth = 10;

    Ref<Camera> curCamera;
    float width = 0, height = 0;  // screen pixels at the last fit
    float rate = 0;
    float sizeMin = 5;         // wide screens
    float sizeMax = 9;         // narrow screens
    float rateMin = 1.33333f;  // at or below: sizeMax
    float rateMax = 1.778f;    // at or above: sizeMin
    Vec3 leftCenterPos, rightCenterPos, topCenterPos, bottomCenterPos;
    float cameraSize = 0;

    float CameraSize() const { return cameraSize; }
    // The size for a screen ratio (width / height) with this camera's settings.
    float SizeForRate(float r) const;

    float BorderTopY();
    float BorderBottomY();
    float BorderLeftX();
    float BorderRightX();
    Vec3 GetLeftCenterPos();

    // Reads the screen size and sets the camera (start, and after a resize).
    void Fit();
    // How many fits have run; snapped objects follow a refit.
    unsigned fitCount() const { return m_fits; }
    // The camera in use: curCamera, else the main camera.
    Camera* Cam() const;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    Vec3 ScreenToWorld(float x, float y) const;
    Vec2 ScreenNow() const;
    unsigned m_fits = 0;
    bool m_reportedNoCamera = false;
};

enum class EAdjustPosition { TOP = 0, BOTTOM = 1, LEFT = 2, RIGHT = 3 };

// Snaps a world object to one screen edge (plus an offset), 0.01 s after it
// starts and again after the camera refits to a new window size.
class AdjustPosition : public Behaviour {
    LOO_COMPONENT(AdjustPosition, Behaviour)
public:
    static void Bind(TypeBuilder<AdjustPosition>& b);

    static constexpr float kDelay = 0.01f;

    EAdjustPosition ePosition = EAdjustPosition::TOP;
    Vec3 offset;

    void Adjust();

    void Start() override;
    void LateUpdate() override;

private:
    unsigned m_fitSeen = 0;
    bool m_placed = false;
};

}  // namespace loo

LOO_ENUM(loo::EAdjustPosition, {"TOP", 0}, {"BOTTOM", 1}, {"LEFT", 2}, {"RIGHT", 3})
