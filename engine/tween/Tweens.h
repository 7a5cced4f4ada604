#pragma once
// The tween engine: animates a transform or any value over a duration with an easing
// curve, then calls back.
//
// Rules every tween follows:
// - Tweens run in the Tweens phase of the frame, on game time (deltaTime) unless set
//   to unscaled time, in creation order (when two drive the same value, the newer wins).
// - The first update of a tween is the first Tweens phase after it was made (or
//   restarted); one made or restarted by a callback inside that phase waits for the
//   next frame.
// - Start values are recorded when the tween first runs (its first update after any
//   delay), never again: Restart replays from those values, wherever the object went.
// - A tween given no easing uses OutQuad (kDefaultEase).
// - A zero duration completes on the first update.
// - Tweens run whether their object is switched on or off.
// - A tween of a transform dies quietly (no completion) once its object is destroyed;
//   so does a tween linked to an object (SetLink) once that object is gone.
// - A completed tween is killed unless SetAutoKill(false) keeps it, complete and
//   restartable.
// - Completion callbacks may create, kill or restart any tween, their own included.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "engine/tween/Easing.h"

namespace loo {

class Object;
class Transform;
class World;
class TweenManager;

enum class RotateMode {
    Fast,           // shortest way: each axis turns at most 180 degrees; 720 turns nothing
    FastBeyond360,  // the whole difference: 720 spins twice
};

enum class LoopType {
    Restart,  // each loop plays from the start again
    Yoyo,     // every other loop plays backwards
};

// Names one tween. Generation-checked: once the tween is gone (or its world),
// setters do nothing and queries read false / 0.
class TweenHandle {
public:
    TweenHandle() = default;

    // Setters return the handle, to chain them after a shortcut.
    TweenHandle SetEase(Ease ease) const;
    // Replaces the callback; it runs once per completion.
    TweenHandle OnComplete(std::function<void()> fn) const;
    TweenHandle SetAutoKill(bool autoKill) const;
    // Seconds to wait before the tween runs; also waited again on Restart.
    TweenHandle SetDelay(float seconds) const;
    // Total number of plays (0 counts as 1); -1 loops forever. Completion comes after
    // the last one.
    TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;
    // Run on unscaled time (UI that moves while the game is paused).
    TweenHandle SetUnscaledTime(bool unscaled) const;
    // Tie a getter/setter tween to the object that owns the value, so the tween
    // dies with it instead of calling into a destroyed component.
    TweenHandle SetLink(const Object* owner) const;

    void Pause() const;
    void Play() const;
    // Stops where it is; with `complete`, jumps to the end and runs the completion first.
    void Kill(bool complete = false) const;
    // Jumps to the end now and runs the completion (once: never again when the time is up).
    void Complete() const;
    // Plays again from the start values recorded on the first run.
    void Restart() const;

    bool IsActive() const;    // exists (also when paused or complete and kept)
    bool IsPlaying() const;   // active, not paused, not complete
    bool IsComplete() const;  // active and complete (a kept tween)
    float Elapsed() const;    // seconds into the current loop, without the delay
    float Duration() const;   // seconds of one loop

private:
    friend class TweenManager;
    std::weak_ptr<TweenManager> m_manager;
    uint32_t m_slot = 0;
    uint32_t m_gen = 0;
};

class Tweens {
public:
    // Plugs the engine into the world; the first tween does it anyway.
    static void Install(World& w);
    static size_t ActiveCount(const World& w);
    static void KillAll(World& w, bool complete = false);
};

// Shortcuts. The transform's own world runs the tween; a null transform is a data
// fault: it is logged and the returned handle is empty.
TweenHandle DOMove(Transform* t, Vec3 to, float duration);
TweenHandle DOMoveX(Transform* t, float to, float duration);
TweenHandle DOMoveY(Transform* t, float to, float duration);
TweenHandle DOLocalMove(Transform* t, Vec3 to, float duration);
TweenHandle DOLocalMoveX(Transform* t, float to, float duration);
TweenHandle DOLocalMoveY(Transform* t, float to, float duration);
// To `to` in world space with `hops` arcs of height `power`; x and z follow the easing.
TweenHandle DOJump(Transform* t, Vec3 to, float power, int hops, float duration);
TweenHandle DORotate(Transform* t, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
TweenHandle DOLocalRotate(Transform* t, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
TweenHandle DOScale(Transform* t, Vec3 to, float duration);
TweenHandle DOScale(Transform* t, float to, float duration);
// Any value through a getter and a setter, in the current world. Use SetLink when
// the setter reaches into a component.
TweenHandle DOFloat(std::function<float()> getter, std::function<void(float)> setter, float to,
                    float duration);
TweenHandle DOColor(std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                    float duration);

// Kills the tweens of a transform (or of any object they target or are linked to);
// returns how many.
int KillTweensOf(Transform* t, bool complete = false);
int KillTweensOf(const Object* o, bool complete = false);

}  // namespace loo

LOO_ENUM(loo::RotateMode, {"Fast", 0}, {"FastBeyond360", 1})
LOO_ENUM(loo::LoopType, {"Restart", 0}, {"Yoyo", 1})
