// How each kind of tween reads its start and writes its value.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"

namespace loo::tween_values {

namespace {

// Exactly `b` at the end, whatever rounding a + (b - a) would give.
float Mix(float a, float b, float t) {
    // t is not clamped, so an eased value beyond 1 overshoots b in proportion.
    return t == 1 ? b : a + (b - a) * t;
}
Vec3 Mix(Vec3 a, Vec3 b, float t) {
    return {Mix(a.x, b.x, t), Mix(a.y, b.y, t), Mix(a.z, b.z, t)};
}
Color Mix(Color a, Color b, float t) {
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

// The short way round, in (-180, 180].
float ShortestTurn(float from, float to) {
    // From 350 to 10 the difference is -340, which becomes a turn of 20; from 10 to 350 it becomes
    // -20. Exactly half a turn comes out as 180, whichever sign it had.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

Transform* TargetOf(const Tween& tw) {
    // The id was taken from a game object and is generation-checked.
    auto* go = static_cast<GameObject*>(Object::Find(tw.def.target));
    return go ? go->transform() : nullptr;
}

// Writes the driven axes only, so a DOMoveY leaves x and z to whoever else moves them.
Vec3 Masked(Vec3 current, Vec3 value, uint8_t axes) {
    // The caller reads current from the transform just before each write; axes 0b010 replaces y
    // and passes x and z through.
    if (axes & 1) current.x = value.x;
    if (axes & 2) current.y = value.y;
    if (axes & 4) current.z = value.z;
    return current;
}

// One arc per hop: 0 at the ends of a hop, 1 at its middle.
float HopArc(float raw, int hops) {
    if (hops <= 0) return 0;
    // With 2 hops, raw 0.25 is the top of the first arc and gives 1, while raw 0.5 and raw 1 give
    // f = 0, so each hop lands exactly on the path.
    float u = raw * float(hops);
    float f = u - std::floor(u);
    return 4 * f * (1 - f);
}

}  // namespace

bool TargetsAlive(const Tween& tw) {
    // A null id means the tween is not bound to an object in that role, so it cannot die that way.
    if (tw.def.target && !Object::Find(tw.def.target)) return false;
    if (tw.link && !Object::Find(tw.link)) return false;
    return true;
}

void Record(Tween& tw) {
    // Set before the getter runs, so a getter that completes its own tween does not start a second
    // recording.
    tw.started = true;
    const TweenDef& d = tw.def;
    switch (d.kind) {
        case TweenKind::Float:
            tw.floatFrom = d.getFloat ? d.getFloat() : 0;
            return;
        case TweenKind::Color:
            tw.colorFrom = d.getColor ? d.getColor() : Color{};
            return;
        default:
            break;
    }
    Transform* t = TargetOf(tw);
    if (!t) return;
    switch (d.kind) {
        case TweenKind::Position:
        case TweenKind::Jump:
            tw.from = t->position();
            break;
        case TweenKind::LocalPosition:
            tw.from = t->localPosition();
            break;
        case TweenKind::Scale:
            tw.from = t->localScale();
            break;
        case TweenKind::Rotation:
        case TweenKind::LocalRotation: {
            tw.from = d.kind == TweenKind::Rotation ? t->eulerAngles() : t->localEulerAngles();
            // The turn is fixed here once: from 0 to 720, Fast gives 0 and FastBeyond360 gives
            // 720.
            if (d.mode == RotateMode::Fast)
                tw.delta = {ShortestTurn(tw.from.x, d.to.x), ShortestTurn(tw.from.y, d.to.y),
                            ShortestTurn(tw.from.z, d.to.z)};
            else
                tw.delta = d.to - tw.from;
            break;
        }
        default:
            break;
    }
}

void Apply(Tween& tw, float raw, float eased) {
    const TweenDef& d = tw.def;
    switch (d.kind) {
        case TweenKind::Float:
            if (d.setFloat) d.setFloat(Mix(tw.floatFrom, d.floatTo, eased));
            return;
        case TweenKind::Color:
            if (d.setColor) d.setColor(Mix(tw.colorFrom, d.colorTo, eased));
            return;
        default:
            break;
    }
    Transform* t = TargetOf(tw);
    if (!t) return;
    switch (d.kind) {
        case TweenKind::Position:
            t->SetPosition(Masked(t->position(), Mix(tw.from, d.to, eased), d.axes));
            break;
        case TweenKind::LocalPosition:
            t->SetLocalPosition(Masked(t->localPosition(), Mix(tw.from, d.to, eased), d.axes));
            break;
        case TweenKind::Jump: {
            // The path follows the easing while the arcs follow linear progress, so the hops take
            // equally long. With equal start and end heights, power 2 and 1 hop, raw 0.5 puts y 2
            // above the start.
            Vec3 p = Mix(tw.from, d.to, eased);
            p.y += d.jumpPower * HopArc(raw, d.hops);
            t->SetPosition(p);
            break;
        }
        case TweenKind::Scale:
            t->SetLocalScale(Mix(tw.from, d.to, eased));
            break;
        case TweenKind::Rotation:
            // Adds the recorded turn instead of mixing towards d.to, so 350 to 10 in Fast mode
            // ends at 370, the same orientation, without spinning back through 180.
            t->SetEulerAngles(tw.from + tw.delta * eased);
            break;
        case TweenKind::LocalRotation:
            t->SetLocalEulerAngles(tw.from + tw.delta * eased);
            break;
        default:
            break;
    }
}

}  // namespace loo::tween_values
