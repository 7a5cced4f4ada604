/*
 * Forwards each handle call to the tween it names. The handle holds only a weak reference to the
 * manager, so every call locks it and, directly or through With, lets the manager find the tween.
 * When either is gone, setters do nothing and queries return false or 0. Setters return a copy of
 * the handle, so chaining works in both cases.
 */
#include "engine/core/Object.h"
#include "engine/tween/TweenManager.h"

namespace loo {

namespace {
// Runs `fn` on the live tween the handle names, if any.
template <class F>
void With(const TweenHandle& h, const std::shared_ptr<TweenManager>& m, F&& fn) {
    // The locked pointer passed in keeps the manager alive while `fn` runs.
    if (!m) return;
    if (Tween* tw = m->Get(h)) fn(*tw);
}
}  // namespace

TweenHandle TweenHandle::SetEase(Ease ease) const {
    With(*this, m_manager.lock(), [&](Tween& tw) { tw.ease = ease; });
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> fn) const {
    // Replaces any earlier callback; they do not add up.
    With(*this, m_manager.lock(), [&](Tween& tw) { tw.onComplete = std::move(fn); });
    return *this;
}

TweenHandle TweenHandle::SetAutoKill(bool autoKill) const {
    With(*this, m_manager.lock(), [&](Tween& tw) { tw.autoKill = autoKill; });
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    With(*this, m_manager.lock(), [&](Tween& tw) {
        tw.delay = seconds > 0 ? seconds : 0;
        // Once the tween has started, only the stored delay changes and the remaining wait is left
        // alone. Negative and NaN delays become 0.
        if (!tw.started) tw.delayLeft = tw.delay;
    });
    return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
    With(*this, m_manager.lock(), [&](Tween& tw) {
        // Any negative count is stored as -1, and 0 counts as one pass: -3 gives -1, 0 gives 1, 4
        // stays 4.
        tw.loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        tw.loopType = type;
    });
    return *this;
}

TweenHandle TweenHandle::SetUnscaledTime(bool unscaled) const {
    With(*this, m_manager.lock(), [&](Tween& tw) { tw.unscaled = unscaled; });
    return *this;
}

TweenHandle TweenHandle::SetLink(const Object* owner) const {
    // A null owner removes an existing link.
    With(*this, m_manager.lock(), [&](Tween& tw) { tw.link = owner ? owner->Id() : ObjectId{}; });
    return *this;
}

void TweenHandle::Pause() const {
    With(*this, m_manager.lock(), [](Tween& tw) { tw.paused = true; });
}

void TweenHandle::Play() const {
    With(*this, m_manager.lock(), [](Tween& tw) { tw.paused = false; });
}

void TweenHandle::Kill(bool complete) const {
    if (auto m = m_manager.lock()) m->Kill(*this, complete);
}

void TweenHandle::Complete() const {
    if (auto m = m_manager.lock()) m->Complete(*this);
}

void TweenHandle::Restart() const {
    if (auto m = m_manager.lock()) m->Restart(*this);
}

bool TweenHandle::IsActive() const {
    bool on = false;
    // With calls the lambda only for a live tween, so reaching it is the answer.
    With(*this, m_manager.lock(), [&](Tween&) { on = true; });
    return on;
}

bool TweenHandle::IsPlaying() const {
    bool on = false;
    // A tween still waiting out its delay counts as playing, as only pause and completion are
    // looked at.
    With(*this, m_manager.lock(), [&](Tween& tw) { on = !tw.paused && !tw.complete; });
    return on;
}

bool TweenHandle::IsComplete() const {
    bool on = false;
    // False also once the tween is gone, so this cannot tell a finished and removed tween from one
    // that never ran.
    With(*this, m_manager.lock(), [&](Tween& tw) { on = tw.complete; });
    return on;
}

float TweenHandle::Elapsed() const {
    float s = 0;
    With(*this, m_manager.lock(), [&](Tween& tw) { s = tw.elapsed; });
    return s;
}

float TweenHandle::Duration() const {
    float s = 0;
    // For tweens made by the shortcuts this is the corrected value, so an invalid duration reads
    // as 0.
    With(*this, m_manager.lock(), [&](Tween& tw) { s = tw.def.duration; });
    return s;
}

}  // namespace loo
