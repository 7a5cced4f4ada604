#pragma once
// Level events that move things over time on the tween engine.
#include "engine/core/Bind.h"
#include "engine/core/WiredEvent.h"
#include "engine/tween/Tweens.h"

namespace loo {

// Moves its own object by `moveAdd` at `speed` world units per second.
class EventMoveAdd : public Behaviour {
    LOO_COMPONENT(EventMoveAdd, Behaviour)
public:
    static void Bind(TypeBuilder<EventMoveAdd>& b);

    Vec3 moveAdd;
    float speed = 1;
    bool playOnStart = false;
    TweenHandle m_tweener;
    VoidEvent m_FinishEvent;
    Ease moveEase = Ease::Linear;

    void Play();
    void Stop();
    void Start() override;
};

// Moves `targetObj` (local position) to `moveToObj` (or the unit) plus `offset`.
class EventMoveToSceneObject : public Behaviour {
    LOO_COMPONENT(EventMoveToSceneObject, Behaviour)
public:
    static void Bind(TypeBuilder<EventMoveToSceneObject>& b);

    Ref<GameObject> targetObj;
    Ref<GameObject> moveToObj;
    Vec3 offset;
    bool moveToUnit = false;
    float duringTime = 0;
    TweenHandle tw;

    void Play();
    void Stop();
};

// Back and forth between two local positions with two kept tweens.
class EventTweenPosition : public Behaviour {
    LOO_COMPONENT(EventTweenPosition, Behaviour)
public:
    static void Bind(TypeBuilder<EventTweenPosition>& b);

    Ref<GameObject> targetObject;
    TweenHandle tweener1;  // forward
    TweenHandle tweener2;  // backward
    Vec3 starPos;
    Vec3 endPos;
    float forwardTime = 0;
    float backwardTime = 0;
    Ease forwardEase = Ease::Linear;
    Ease backwardEase = Ease::Linear;
    bool loop = false;
    bool playOnStart = false;
    bool haveCallBack = true;

    void Play() { PlayForward(); }
    void PlayForward();
    void PlayBackward();
    void Start() override;
    void Update() override;

private:
    Transform* Target(const char* op);
    void StartForward(Transform* t);
    void StartBackward(Transform* t);
    void OnForwardComplete();
    void OnBackwardComplete();
};

// Turns a transform by an angle about the screen axis, the shortest way.
class EventAddRotation : public Behaviour {
    LOO_COMPONENT(EventAddRotation, Behaviour)
public:
    static void Bind(TypeBuilder<EventAddRotation>& b);

    TransformRef targetTsf;
    float durTime = 1;

    void AddRotation(int angle);
};

}  // namespace loo
