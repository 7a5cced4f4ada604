/*
 * Starts tweens that move or turn level objects when a level event calls an op, and returns at
 * once while the tween engine does the work. The moving components keep the handle of the tween
 * they started, so that a later op can stop, pause or restart it; the rotation keeps none. Apart
 * from the component that moves its own object, targets are resolved on each call, and a missing
 * one is logged and the call dropped. The back-and-forth component forms a cycle: the completion
 * of one tween starts the other, and its loop flag closes the circle.
 */
#include "level/EventMoves.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "level/DevMode.h"
#include "level/LevelRefs.h"

namespace loo {

// ---- EventMoveAdd ----

void EventMoveAdd::Bind(TypeBuilder<EventMoveAdd>& b) {
    b.field("moveAdd", &EventMoveAdd::moveAdd)
        .field("speed", &EventMoveAdd::speed)
        .field("playOnStart", &EventMoveAdd::playOnStart)
        .field("m_FinishEvent", &EventMoveAdd::m_FinishEvent)
        .field("moveEase", &EventMoveAdd::moveEase)
        .op("Play", &EventMoveAdd::Play)
        .op("Stop", &EventMoveAdd::Stop);
}

void EventMoveAdd::Start() {
    if (playOnStart) Play();
}

void EventMoveAdd::Play() {
    // The goal is relative to the position at the moment of the call, so moves add up: from x = 1
    // with a moveAdd of 2 in x, one finished Play ends at 3 and the next at 5.
    Vec3 from = transform()->position();
    Vec3 to = from + moveAdd;
    // Distance over speed keeps the pace constant: a moveAdd of (3, 4, 0) at speed 2 takes 5 / 2 =
    // 2.5 s. The test below asks for !(speed > 0) rather than speed <= 0 so that NaN is refused
    // too.
    float duration = Vec3::Distance(from, to) / speed;
    // A speed of 0 (or below) gives no finite, meaningful duration: level-data fault.
    if (!(speed > 0) || !std::isfinite(duration)) {
        Log::Error("{}: EventMoveAdd.Play: speed {} cannot move by ({}, {}, {}); refused", ObjectPath(this),
                   speed, moveAdd.x, moveAdd.y, moveAdd.z);
        return;
    }
    // An earlier move still running is left running; only the handle is replaced.
    m_tweener = DOMove(transform(), to, duration).SetEase(moveEase).SetLink(this).OnComplete([this] {
        m_FinishEvent.Invoke();
    });
}

void EventMoveAdd::Stop() {
    m_tweener.Kill();
}

// ---- EventMoveToSceneObject ----

void EventMoveToSceneObject::Bind(TypeBuilder<EventMoveToSceneObject>& b) {
    b.field("targetObj", &EventMoveToSceneObject::targetObj)
        .field("moveToObj", &EventMoveToSceneObject::moveToObj)
        .field("offset", &EventMoveToSceneObject::offset)
        .field("moveToUnit", &EventMoveToSceneObject::moveToUnit)
        .field("duringTime", &EventMoveToSceneObject::duringTime)
        .op("Play", &EventMoveToSceneObject::Play)
        .op("Stop", &EventMoveToSceneObject::Stop);
}

void EventMoveToSceneObject::Play() {
    // Overwrites the wired moveToObj on every Play, so the unit that is current at that moment
    // counts. The destination position is then read once; a destination that moves during the
    // tween is not followed.
    if (moveToUnit) moveToObj = UnitObject();
    GameObject* target = targetObj.Get();
    GameObject* dest = moveToObj.Get();
    if (!target) return LogMissingRef(this, "Play", "targetObj");
    if (!dest) return LogMissingRef(this, "Play", moveToUnit ? "the unit (GameCtrl.curUnit)" : "moveToObj");
    // Local coordinates: the two objects are expected to share a parent.
    tw = DOLocalMove(target->transform(), dest->transform()->localPosition() + offset, duringTime);
}

void EventMoveToSceneObject::Stop() {
    // A pause, not a kill: the object stays where it has got to, and the next Play builds a new
    // tween from there.
    tw.Pause();
}

// ---- EventTweenPosition ----

void EventTweenPosition::Bind(TypeBuilder<EventTweenPosition>& b) {
    b.field("targetObject", &EventTweenPosition::targetObject)
        .field("starPos", &EventTweenPosition::starPos)
        .field("endPos", &EventTweenPosition::endPos)
        .field("forwardTime", &EventTweenPosition::forwardTime)
        .field("backwardTime", &EventTweenPosition::backwardTime)
        .field("forwardEase", &EventTweenPosition::forwardEase)
        .field("backwardEase", &EventTweenPosition::backwardEase)
        .field("loop", &EventTweenPosition::loop)
        .field("playOnStart", &EventTweenPosition::playOnStart)
        .field("haveCallBack", &EventTweenPosition::haveCallBack)
        .op("Play", &EventTweenPosition::Play)
        .op("PlayForward", &EventTweenPosition::PlayForward)
        .op("PlayBackward", &EventTweenPosition::PlayBackward);
}

void EventTweenPosition::Start() {
    if (playOnStart) Play();
}

void EventTweenPosition::Update() {
    // A replay shortcut for level authors only: P is also a jump key.
    if (DevMode::Enabled() && Input::GetKeyDown("P")) Play();
}

// Resolves the target anew for each use. The op text serves only the log line, which lets a
// completion callback name itself as well.
Transform* EventTweenPosition::Target(const char* op) {
    GameObject* go = targetObject.Get();
    if (!go) {
        LogMissingRef(this, op, "targetObject");
        return nullptr;
    }
    return go->transform();
}

// The moves are kept after they complete, and restarted from the start values they
// recorded on their first run.
void EventTweenPosition::StartForward(Transform* t) {
    // With auto-kill off the tween outlives its end, so IsActive in the Play methods means
    // "already built", not "still running". The end point, time and ease are taken here once;
    // changing the fields later does not reach a tween that is already built.
    tweener1 = DOLocalMove(t, endPos, forwardTime).SetEase(forwardEase).SetAutoKill(false).SetLink(this);
    // haveCallBack is read when the tween is built. Without it a forward move stays at endPos:
    // nothing starts the way back, and loop has no effect.
    if (haveCallBack) tweener1.OnComplete([this] { OnForwardComplete(); });
}

void EventTweenPosition::StartBackward(Transform* t) {
    tweener2 = DOLocalMove(t, starPos, backwardTime).SetEase(backwardEase).SetAutoKill(false).SetLink(this);
    if (haveCallBack) tweener2.OnComplete([this] { OnBackwardComplete(); });
}

void EventTweenPosition::PlayForward() {
    Transform* t = Target("PlayForward");
    if (!t) return;
    if (!tweener1.IsActive()) {
        StartForward(t);  // a backward move still running is left running
        return;
    }
    // Both tweens write the same local position, so a running opposite move is brought to its end
    // before this one restarts.
    if (tweener2.IsActive() && tweener2.IsPlaying()) tweener2.Complete();
    tweener1.Restart();
}

void EventTweenPosition::PlayBackward() {
    Transform* t = Target("PlayBackward");
    if (!t) return;
    if (!tweener2.IsActive()) {
        StartBackward(t);
        return;
    }
    if (tweener1.IsActive() && tweener1.IsPlaying()) tweener1.Complete();
    tweener2.Restart();
}

// The first forward run builds the backward tween, later runs restart it. With a forwardTime of 2
// and a backwardTime of 1, a looping run takes 3 s per round.
void EventTweenPosition::OnForwardComplete() {
    if (tweener2.IsActive()) {
        tweener2.Restart();
        return;
    }
    if (Transform* t = Target("forward completion")) StartBackward(t);
}

void EventTweenPosition::OnBackwardComplete() {
    // Without loop the object rests at starPos after one round.
    if (loop) Play();
}

// ---- EventAddRotation ----

void EventAddRotation::Bind(TypeBuilder<EventAddRotation>& b) {
    b.field("targetTsf", &EventAddRotation::targetTsf)
        .field("durTime", &EventAddRotation::durTime)
        .op("AddRotation", &EventAddRotation::AddRotation);
}

void EventAddRotation::AddRotation(int angle) {
    Transform* t = targetTsf.Get();
    if (!t) return LogMissingRef(this, "AddRotation", "targetTsf");
    // From the rotation reached so far; the shortest way, so whole turns collapse.
    Vec3 e = t->eulerAngles() + Vec3{0, 0, float(angle)};
    // From z = 350 an angle of 20 asks for 370 and turns 20 degrees on to 10, while an angle of
    // 270 is reached by turning 90 degrees the other way.
    DOLocalRotate(t, e, durTime, RotateMode::Fast);
}

LOO_REGISTER(EventMoveAdd)
LOO_REGISTER(EventMoveToSceneObject)
LOO_REGISTER(EventTweenPosition)
LOO_REGISTER(EventAddRotation)

}  // namespace loo
