#pragma once
// Tween components of the GUI: a tween plays while it is enabled, from `from`
// to `to` over `duration` seconds after `delay`, shaped by `ease` (Linear unless
// set). Once: it stops at the end, switches itself off and fires onFinished.
// Loop starts over; PingPong turns around at each end. They run on unscaled time
// unless ignoreTimeScale is off. A tween enabled in a template plays by itself;
// one that should wait is switched off there.
//
//   ResetToBeginning()  back to the start value (the end, when playing in reverse),
//                       delay armed again
//   PlayForward()       play towards `to` from where it is (PlayReverse: towards `from`)
//   SetDuration(s)
#include "engine/core/Bind.h"
#include "engine/core/WiredEvent.h"
#include "engine/math/Color.h"
#include "engine/tween/Easing.h"

namespace loo {

enum class TweenStyle { Once = 0, Loop = 1, PingPong = 2 };

class UITweener : public Behaviour {
    LOO_COMPONENT(UITweener, Behaviour)
public:
    static void Bind(TypeBuilder<UITweener>& b);

    float duration = 1;
    float delay = 0;
    Ease ease = Ease::Linear;
    TweenStyle style = TweenStyle::Once;
    bool ignoreTimeScale = true;
    VoidEvent onFinished;

    void ResetToBeginning();
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Play(bool forward);
    void SetDuration(float seconds) { duration = seconds; }
    // Moves to a point of the tween (0 start .. 1 end) at once.
    void Sample(float progress);

    float progress() const { return m_factor; }
    bool forward() const { return m_dir > 0; }

    void Update() override;

protected:
    // Applies the eased value (0..1; beyond for Back and Elastic curves).
    virtual void Apply(float t) = 0;

private:
    float m_factor = 0;
    float m_dir = 1;
    float m_delayLeft = 0;
    bool m_started = false;
};

// Moves a GUI element's anchoredPosition (x, y; z is the local z), so a slide
// keeps its place relative to the anchors on every screen; an object without a
// rect moves its local position. worldSpace: world positions instead (screen
// pixels for GUI elements).
class TweenPosition : public UITweener {
    LOO_COMPONENT(TweenPosition, UITweener)
public:
    static void Bind(TypeBuilder<TweenPosition>& b);
    Vec3 from, to;
    bool worldSpace = false;
    Vec3 value() const;
    void SetStartToCurrentValue() { from = value(); }
    void SetEndToCurrentValue() { to = value(); }

protected:
    void Apply(float t) override;
};

class TweenScale : public UITweener {
    LOO_COMPONENT(TweenScale, UITweener)
public:
    static void Bind(TypeBuilder<TweenScale>& b);
    Vec3 from{1, 1, 1}, to{1, 1, 1};

protected:
    void Apply(float t) override;
};

// The colour of the graphic (Image, Text) on the same object.
class TweenColor : public UITweener {
    LOO_COMPONENT(TweenColor, UITweener)
public:
    static void Bind(TypeBuilder<TweenColor>& b);
    Color from = Color::White(), to = Color::White();

protected:
    void Apply(float t) override;
};

// The alpha of the canvas group on the same object, or else of its graphic.
class TweenAlpha : public UITweener {
    LOO_COMPONENT(TweenAlpha, UITweener)
public:
    static void Bind(TypeBuilder<TweenAlpha>& b);
    float from = 1, to = 1;

protected:
    void Apply(float t) override;
};

}  // namespace loo

LOO_ENUM(loo::TweenStyle, {"Once", 0}, {"Loop", 1}, {"PingPong", 2})
