/*
 * Records what a suspended routine is waiting for. Each awaitable resets the wait in the routine's
 * promise, so nothing is left from the previous one, then stores the kind and the frame or step in
 * which the wait began.
 */
#include "engine/core/Coroutine.h"

#include "engine/core/World.h"

namespace loo {

bool Coroutine::await_suspend(Handle parent) {
    World& w = World::Current();
    auto& wait = parent.promise().wait;
    wait = {};
    wait.kind = CoWait::Child;
    wait.frame = w.time().frameCount;
    // The wait is filled in before this call, because the child already makes its first run inside
    // it.
    CoroutineId id = w.StartChild(parent, std::move(*this));
    wait.child = id;
    // A child that finished in its first run lets the parent go on at once.
    if (!id) return false;
    return w.RunningCoroutineAlive(id);
}

void NextFrame::await_suspend(Coroutine::Handle h) const {
    auto& w = h.promise().wait;
    w = {};
    w.kind = CoWait::NextFrame;
    w.frame = World::Current().time().frameCount;
}

void WaitForSeconds::await_suspend(Coroutine::Handle h) const {
    const Time& t = World::Current().time();
    auto& w = h.promise().wait;
    w = {};
    w.kind = CoWait::Seconds;
    w.frame = t.frameCount;
    w.until = t.time + double(seconds);
}

void WaitForEndOfFrame::await_suspend(Coroutine::Handle h) const {
    auto& w = h.promise().wait;
    w = {};
    w.kind = CoWait::EndOfFrame;
    w.frame = World::Current().time().frameCount;
}

void WaitForFixedUpdate::await_suspend(Coroutine::Handle h) const {
    auto& w = h.promise().wait;
    w = {};
    w.kind = CoWait::FixedStep;
    // Here the frame field holds a fixed step count, so compare it only with fixedStepCount.
    w.frame = World::Current().time().fixedStepCount;
}

void WaitUntil::await_suspend(Coroutine::Handle h) {
    auto& w = h.promise().wait;
    w = {};
    w.kind = CoWait::Until;
    w.frame = World::Current().time().frameCount;
    w.pred = std::move(pred);
}

}  // namespace loo
