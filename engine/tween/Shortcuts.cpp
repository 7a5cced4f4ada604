// The DO... shortcuts and the per-world entry points.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

namespace loo {

namespace {

// Returns the duration unchanged if it is finite and not negative. NaN, infinity and negative
// values are logged and become 0; a plain 0 passes without a log.
float CheckedDuration(const char* what, float duration) {
    if (std::isfinite(duration) && duration >= 0) return duration;
    // Not finite: a speed of 0 somewhere upstream. Land at once rather than never.
    Log::Error("{}: duration {} is not a time; the tween completes at once", what, duration);
    return 0;
}

// Common last step of the transform shortcuts. A null transform gives an empty handle, on which
// later chained calls such as SetEase do nothing. `what` is the public function's name, used in
// log messages.
TweenHandle OnTransform(const char* what, Transform* t, TweenDef def) {
    if (!t) {
        Log::Error("{}: no transform to tween", what);
        return {};
    }
    GameObject* go = t->gameObject();
    // The tween is filed under the game object's id, not the transform's; KillTweensOf relies on
    // this.
    def.target = go->Id();
    def.duration = CheckedDuration(what, def.duration);
    // The manager comes from the object's own world, which need not be the current one.
    return TweenManager::For(go->world())->Create(std::move(def));
}

// `axes` is a bit mask of the components of `to` that count: 0b001 is x, 0b010 is y and 0b111 all
// three. DOMoveX passes {to, 0, 0} with 0b001, so its zeros are fillers and not destinations.
TweenHandle Move(const char* what, TweenKind kind, Transform* t, Vec3 to, uint8_t axes, float duration) {
    TweenDef d;
    d.kind = kind;
    d.to = to;
    d.axes = axes;
    d.duration = duration;
    return OnTransform(what, t, std::move(d));
}

TweenHandle Rotate(const char* what, TweenKind kind, Transform* t, Vec3 euler, float duration,
                   RotateMode mode) {
    TweenDef d;
    d.kind = kind;
    d.to = euler;
    d.mode = mode;
    d.duration = duration;
    return OnTransform(what, t, std::move(d));
}

// Common last step of the tweens that drive a getter and setter. They have no object to take a
// world from, so they run in the current world, and def.target is left at its default.
TweenHandle OnValue(const char* what, TweenDef def) {
    if (!World::HasCurrent()) {
        Log::Error("{}: no world to run the tween", what);
        return {};
    }
    def.duration = CheckedDuration(what, def.duration);
    return TweenManager::For(World::Current())->Create(std::move(def));
}

// Only game objects and components lead to a world; other kinds of object give null, which
// KillTweensOf turns into 0.
World* WorldOf(const Object* o) {
    if (auto* go = dynamic_cast<const GameObject*>(o)) return &go->world();
    if (auto* c = dynamic_cast<const Component*>(o)) return &c->world();
    return nullptr;
}

}  // namespace

void Tweens::Install(World& w) {
    TweenManager::For(w);
}

size_t Tweens::ActiveCount(const World& w) {
    auto m = TweenManager::Find(w);
    // Find can come back empty, which reads as no tweens.
    return m ? m->ActiveCount() : 0;
}

void Tweens::KillAll(World& w, bool complete) {
    if (auto m = TweenManager::Find(w)) m->KillAll(complete);
}

TweenHandle DOMove(Transform* t, Vec3 to, float duration) {
    return Move("DOMove", TweenKind::Position, t, to, 0b111, duration);
}
TweenHandle DOMoveX(Transform* t, float to, float duration) {
    return Move("DOMoveX", TweenKind::Position, t, {to, 0, 0}, 0b001, duration);
}
TweenHandle DOMoveY(Transform* t, float to, float duration) {
    return Move("DOMoveY", TweenKind::Position, t, {0, to, 0}, 0b010, duration);
}
TweenHandle DOLocalMove(Transform* t, Vec3 to, float duration) {
    return Move("DOLocalMove", TweenKind::LocalPosition, t, to, 0b111, duration);
}
TweenHandle DOLocalMoveX(Transform* t, float to, float duration) {
    return Move("DOLocalMoveX", TweenKind::LocalPosition, t, {to, 0, 0}, 0b001, duration);
}
TweenHandle DOLocalMoveY(Transform* t, float to, float duration) {
    return Move("DOLocalMoveY", TweenKind::LocalPosition, t, {0, to, 0}, 0b010, duration);
}

TweenHandle DOJump(Transform* t, Vec3 to, float power, int hops, float duration) {
    TweenDef d;
    d.kind = TweenKind::Jump;
    d.to = to;
    d.jumpPower = power;
    // A negative count becomes 0: -2 gives 0, 3 stays 3.
    d.hops = hops > 0 ? hops : 0;
    d.duration = duration;
    return OnTransform("DOJump", t, std::move(d));
}

TweenHandle DORotate(Transform* t, Vec3 euler, float duration, RotateMode mode) {
    return Rotate("DORotate", TweenKind::Rotation, t, euler, duration, mode);
}
TweenHandle DOLocalRotate(Transform* t, Vec3 euler, float duration, RotateMode mode) {
    return Rotate("DOLocalRotate", TweenKind::LocalRotation, t, euler, duration, mode);
}

TweenHandle DOScale(Transform* t, Vec3 to, float duration) {
    TweenDef d;
    d.kind = TweenKind::Scale;
    d.to = to;
    d.duration = duration;
    return OnTransform("DOScale", t, std::move(d));
}
TweenHandle DOScale(Transform* t, float to, float duration) {
    // The explicit Vec3 selects the other overload; a bare float would call this one again.
    return DOScale(t, Vec3{to, to, to}, duration);
}

TweenHandle DOFloat(std::function<float()> getter, std::function<void(float)> setter, float to,
                    float duration) {
    // Refused now, because calling an empty std::function later would throw in the middle of an
    // update.
    if (!getter || !setter) {
        Log::Error("DOFloat: needs both a getter and a setter");
        return {};
    }
    TweenDef d;
    d.kind = TweenKind::Float;
    // Nothing here ties the tween to an object, so whatever the two functions capture must outlive
    // it, or the caller must kill it through the handle.
    d.getFloat = std::move(getter);
    d.setFloat = std::move(setter);
    d.floatTo = to;
    d.duration = duration;
    return OnValue("DOFloat", std::move(d));
}

TweenHandle DOColor(std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                    float duration) {
    // The same rule as in DOFloat: both functions are needed, and their captures must outlive the
    // tween.
    if (!getter || !setter) {
        Log::Error("DOColor: needs both a getter and a setter");
        return {};
    }
    TweenDef d;
    d.kind = TweenKind::Color;
    d.getColor = std::move(getter);
    d.setColor = std::move(setter);
    d.colorTo = to;
    d.duration = duration;
    return OnValue("DOColor", std::move(d));
}

int KillTweensOf(Transform* t, bool complete) {
    // Goes through the game object because OnTransform files tweens under that id.
    return t ? KillTweensOf(t->gameObject(), complete) : 0;
}

// Matches by the id of `o` itself. Null, an object without a world, or a world without a manager
// all give 0.
int KillTweensOf(const Object* o, bool complete) {
    World* w = o ? WorldOf(o) : nullptr;
    if (!w) return 0;
    auto m = TweenManager::Find(*w);
    return m ? m->KillOf(o->Id(), complete) : 0;
}

}  // namespace loo
