#pragma once
// Plays an animation state machine (AnimController.h) on game time: named bool,
// float, int and trigger parameters choose the state; the state shows a sprite
// flipbook on the target renderer and moves the target's transform by curves
// relative to its rest pose. Deterministic: it reads only the frame's delta time.
//
// Each frame, after every Update (in LateUpdate, so the parameters that Update
// code sets count in the same frame): the state's clock moves on, transitions
// are checked once (the first whose conditions hold wins; "Any" transitions
// first), and the pose is applied.
//
// Curves move the target's own transform, so the target should be a child that
// nothing else moves (the unit: Anim > Body), not the object that is placed.
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimController.h"
#include "engine/core/Bind.h"

namespace loo {

class SpriteRenderer;
class Transform;

class Animator : public Behaviour {
    LOO_COMPONENT(Animator, Behaviour)
public:
    static void Bind(TypeBuilder<Animator>& b);

    AnimControllerRef controller;
    // The renderer that shows the frames; none: the first one on this object or below.
    Ref<SpriteRenderer> target;
    float speed = 1;

    // Unknown names are logged once per name and ignored (reads give 0 / false).
    void SetBool(const std::string& name, bool v);
    void SetFloat(const std::string& name, float v);
    void SetInteger(const std::string& name, int v);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetBool(const std::string& name) const;
    float GetFloat(const std::string& name) const;
    int GetInteger(const std::string& name) const;
    bool HasParameter(const std::string& name) const;

    // The state being played ("" with no controller) and its time in seconds.
    const std::string& currentState() const;
    float stateTime() const { return m_stateTime; }
    // Plays a state from its start at once (no transition check).
    void Play(const std::string& state);
    // Moves the machine on by dt seconds (Update calls it with the frame's delta time).
    void Step(float dt);
    // Uses a controller given in code instead of the asset (tests, tools).
    void SetController(std::shared_ptr<const AnimController> c);
    const AnimController* controllerData() const { return m_ctrl.get(); }

    void Awake() override;
    // Switched back on (its object reactivated): starts over from the default
    // state with the default parameters, as a fresh controller would.
    void OnEnable() override;
    // Leaves the target in its rest pose, not mid-squash.
    void OnDisable() override;
    void LateUpdate() override;

private:
    bool EnsureController();
    int Param(const std::string& name, bool report) const;
    bool Holds(const AnimTransitionDef& t) const;
    void Enter(int state);
    void ApplyPose();
    SpriteRenderer* Target();
    void CaptureRest();

    std::shared_ptr<const AnimController> m_ctrl;
    std::string m_loadedPath;
    std::vector<float> m_values;  // one per parameter
    int m_state = -1;
    float m_stateTime = 0;
    int m_lastFrame = -1;
    bool m_restKnown = false;
    Vec3 m_restPos, m_restScale{1, 1, 1};
    float m_restAngle = 0;
    float m_lastAngle = std::numeric_limits<float>::quiet_NaN();
    mutable std::vector<std::string> m_reported;
};

}  // namespace loo

LOO_ENUM(loo::AnimParamType, {"Bool", 0}, {"Float", 1}, {"Int", 2}, {"Trigger", 3})
