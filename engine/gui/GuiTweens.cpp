/*
 * Animates an object's position, scale, colour or alpha by moving a factor between 0 and 1.
 * UITweener::Update uses up the delay, steps the factor along m_dir and settles what happens past
 * an end; Sample then clamps it, eases it and hands the result to the subclass's Apply, which
 * writes the property. Playing and stopping go through the component's enabled flag, and the
 * factor survives both.
 */
#include "engine/gui/GuiTweens.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/RectTransform.h"

namespace loo {

void UITweener::Bind(TypeBuilder<UITweener>& b) {
    b.field("duration", &UITweener::duration)
        .field("delay", &UITweener::delay)
        .field("ease", &UITweener::ease)
        .field("style", &UITweener::style)
        .field("ignoreTimeScale", &UITweener::ignoreTimeScale)
        .field("onFinished", &UITweener::onFinished)
        .readonly("progress", &UITweener::progress)
        .op("ResetToBeginning", &UITweener::ResetToBeginning)
        .op("PlayForward", &UITweener::PlayForward)
        .op("PlayReverse", &UITweener::PlayReverse)
        .op("SetDuration", &UITweener::SetDuration)
        .op("Sample", &UITweener::Sample);
}

LOO_REGISTER(UITweener)

void UITweener::ResetToBeginning() {
    m_started = false;
    Sample(m_dir < 0 ? 1.0f : 0.0f);
}

// Keeps m_factor and m_started, so the delay is not armed again. A Once tween that has run to 1
// and is played forward again finishes on its next Update unless ResetToBeginning came first.
void UITweener::Play(bool fwd) {
    m_dir = fwd ? 1.0f : -1.0f;
    SetEnabled(true);
}

void UITweener::Sample(float p) {
    m_factor = std::clamp(p, 0.0f, 1.0f);
    Apply(Evaluate(ease, m_factor));
}

void UITweener::Update() {
    float dt = ignoreTimeScale ? world().time().unscaledDeltaTime : world().time().deltaTime;
    if (!m_started) {
        m_started = true;
        m_delayLeft = delay;
    }
    if (m_delayLeft > 0) {
        // With 0.01 s left and a 0.016 s frame this reaches -0.006, so the tween already advances
        // by 0.006 s in this frame.
        m_delayLeft -= dt;
        if (m_delayLeft > 0) return;
        dt = -m_delayLeft;  // the part of this frame after the delay
        m_delayLeft = 0;
    }
    // With no duration, a step of 2 passes either end from any factor in 0..1: 0 + 2 = 2, 1 - 2 =
    // -1.
    float step = duration > 0 ? dt / duration : 2.0f;
    float f = m_factor + m_dir * step;
    switch (style) {
        case TweenStyle::Once:
            if (f >= 1 || f <= 0) {
                Sample(f >= 1 ? 1.0f : 0.0f);
                // Switched off before the event, so a handler that calls PlayForward or
                // PlayReverse leaves the tween enabled.
                SetEnabled(false);
                onFinished.Invoke();
                return;
            }
            break;
        case TweenStyle::Loop:
            // Keeps the overshoot: 1.2 goes on at 0.2, and in reverse -0.2 goes on at 0.8.
            if (f > 1) f -= std::floor(f);
            if (f < 0) f -= std::floor(f);
            break;
        case TweenStyle::PingPong:
            if (f > 1) {
                f = 2 - f;
                m_dir = -m_dir;
            } else if (f < 0) {
                f = -f;
                m_dir = -m_dir;
            }
            // A long step can still land outside after the turn: 2.5 gives -0.5, held at 0.
            f = std::clamp(f, 0.0f, 1.0f);
            break;
    }
    Sample(f);
}

// ---- the kinds ------------------------------------------------------------------

void TweenPosition::Bind(TypeBuilder<TweenPosition>& b) {
    b.field("from", &TweenPosition::from).field("to", &TweenPosition::to).field("worldSpace", &TweenPosition::worldSpace);
}
LOO_REGISTER(TweenPosition)

Vec3 TweenPosition::value() const {
    if (worldSpace) return transform()->position();
    if (RectTransform* rt = RectTransform::Of(gameObject())) {
        Vec2 a = rt->anchoredPosition();
        return {a.x, a.y, transform()->localPosition().z};
    }
    return transform()->localPosition();
}

void TweenPosition::Apply(float t) {
    Vec3 v = Vec3::Lerp(from, to, t);
    if (worldSpace) {
        transform()->SetPosition(v);
    } else if (RectTransform* rt = RectTransform::Of(gameObject())) {
        rt->SetAnchoredPosition(v.xy());
        // Read after SetAnchoredPosition, which may have changed x and y; writing back an older
        // copy would be adopted as a new anchored position.
        Vec3 l = transform()->localPosition();
        if (l.z != v.z) transform()->SetLocalPosition({l.x, l.y, v.z});
    } else {
        transform()->SetLocalPosition(v);
    }
}

void TweenScale::Bind(TypeBuilder<TweenScale>& b) { b.field("from", &TweenScale::from).field("to", &TweenScale::to); }
LOO_REGISTER(TweenScale)

void TweenScale::Apply(float t) { transform()->SetLocalScale(Vec3::Lerp(from, to, t)); }

void TweenColor::Bind(TypeBuilder<TweenColor>& b) { b.field("from", &TweenColor::from).field("to", &TweenColor::to); }
LOO_REGISTER(TweenColor)

void TweenColor::Apply(float t) {
    if (Graphic* g = GetComponent<Graphic>()) g->SetColor(Color::Lerp(from, to, t));
}

void TweenAlpha::Bind(TypeBuilder<TweenAlpha>& b) { b.field("from", &TweenAlpha::from).field("to", &TweenAlpha::to); }
LOO_REGISTER(TweenAlpha)

void TweenAlpha::Apply(float t) {
    float a = Lerp(from, to, t);
    if (CanvasGroup* g = GetComponent<CanvasGroup>()) g->alpha = a;
    else if (Graphic* gr = GetComponent<Graphic>()) gr->SetAlpha(a);
}

}  // namespace loo
