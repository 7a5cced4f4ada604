/*
 * Moves a content rect by drag, wheel and glide, and keeps it against the viewport. Those three go
 * through MoveContentTo, which holds a locked axis still and then calls Clamp. Clamp compares the
 * two world rects in screen pixels and turns the shift into content units with PixelToContent.
 * OnBeginDrag must come first: OnDrag does nothing without it. OnDrag also feeds velocity, which
 * LateUpdate spends once the drag is over.
 */
#include "engine/gui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace loo {

void ScrollRect::Bind(TypeBuilder<ScrollRect>& b) {
    b.field("content", &ScrollRect::content)
        .field("viewport", &ScrollRect::viewport)
        .field("horizontal", &ScrollRect::horizontal)
        .field("vertical", &ScrollRect::vertical)
        .field("inertia", &ScrollRect::inertia)
        .field("decelerationRate", &ScrollRect::decelerationRate)
        .field("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .state("velocity", &ScrollRect::velocity)
        .property("verticalNormalizedPosition", &ScrollRect::verticalNormalizedPosition,
                  &ScrollRect::SetVerticalNormalizedPosition);
}

LOO_REGISTER(ScrollRect)

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return RectTransform::Of(gameObject());
}

// The anchored position is measured in the parent's space, so the parent's scale counts, not the
// content's own. A parent scale of 2 gives 0.5; a scale of 0 gives 0, so the shift vanishes
// instead of dividing by zero.
Vec2 ScrollRect::PixelToContent() const {
    RectTransform* c = content.Get();
    Transform* p = c ? c->transform()->parent() : nullptr;
    Vec3 s = p ? p->lossyScale() : Vec3{1, 1, 1};
    return {s.x != 0 ? 1 / s.x : 0, s.y != 0 ? 1 / s.y : 0};
}

void ScrollRect::MoveContentTo(Vec2 anchored) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vec2 now = c->anchoredPosition();
    if (!horizontal) anchored.x = now.x;
    if (!vertical) anchored.y = now.y;
    if (anchored != now) c->SetAnchoredPosition(anchored);
    Clamp();
}

void ScrollRect::Clamp() {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v || c == v) return;
    GuiRect cr = c->WorldRect(), vr = v->WorldRect();
    Vec2 off;  // screen pixels
    // Shift for one axis. Content at 30..130 in a view at 20..80 leaves a gap at the low side and
    // gets -10. Content that fits is aligned to one edge: with fromMax, 0..40 in the same view
    // gets 40 and ends at 80, the top, since y grows upward.
    auto axis = [](float cMin, float cMax, float vMin, float vMax, bool fromMax) {
        if (cMax - cMin <= vMax - vMin) return fromMax ? vMax - cMax : vMin - cMin;
        if (cMin > vMin) return vMin - cMin;
        if (cMax < vMax) return vMax - cMax;
        return 0.0f;
    };
    if (horizontal) off.x = axis(cr.x, cr.x + cr.w, vr.x, vr.x + vr.w, false);
    if (vertical) off.y = axis(cr.y, cr.y + cr.h, vr.y, vr.y + vr.h, true);
    if (std::fabs(off.x) < 1e-3f && std::fabs(off.y) < 1e-3f) return;
    Vec2 k = PixelToContent();
    c->SetAnchoredPosition(c->anchoredPosition() + Vec2{off.x * k.x, off.y * k.y});
    // Hitting a limit ends the glide along that axis.
    if (off.x != 0) velocity.x = 0;
    if (off.y != 0) velocity.y = 0;
}

float ScrollRect::verticalNormalizedPosition() const {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) return 1;
    GuiRect cr = c->WorldRect(), vr = v->WorldRect();
    float range = cr.h - vr.h;
    if (range <= 0) return 1;
    // With content 300 high in a view of 100 the range is 200; a content bottom 150 below the
    // view's gives 0.75.
    return std::clamp((vr.y - cr.y) / range, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float n) {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) return;
    GuiRect cr = c->WorldRect(), vr = v->WorldRect();
    float range = cr.h - vr.h;
    if (range <= 0) return;
    // The inverse of verticalNormalizedPosition: 0.75 of a range of 200 puts the content's bottom
    // 150 pixels below the view's.
    float wantBottom = vr.y - std::clamp(n, 0.0f, 1.0f) * range;
    Vec2 k = PixelToContent();
    c->SetAnchoredPosition(c->anchoredPosition() + Vec2{0, (wantBottom - cr.y) * k.y});
    Clamp();
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    RectTransform* c = content.Get();
    if (!c) return;
    m_dragging = true;
    velocity = {};
    m_startContent = m_lastContent = c->anchoredPosition();
    m_startPointer = e.pressPosition;  // the content stays under the finger from the press on
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    RectTransform* c = content.Get();
    if (!c || !m_dragging) return;
    Vec2 k = PixelToContent();
    Vec2 d = e.position - m_startPointer;
    // Placed from the start of the drag, not by adding steps. A pointer that goes 50 pixels past a
    // limit must come back those 50 before the content moves again.
    MoveContentTo(m_startContent + Vec2{d.x * k.x, d.y * k.y});
    float dt = world().time().unscaledDeltaTime;
    // Read after clamping, so the speed is that of the content and not of the pointer.
    Vec2 now = c->anchoredPosition();
    if (dt > 0) {
        Vec2 v = (now - m_lastContent) / dt;
        // A steady 800 from rest gives 400, 600, then 700.
        velocity = velocity + (v - velocity) * 0.5f;  // smooth the last few frames
    }
    m_lastContent = now;
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    m_dragging = false;
    if (!inertia) velocity = {};
}

void ScrollRect::OnScroll(const PointerEventData& e) {
    RectTransform* c = content.Get();
    if (!c) return;
    float steps = e.scrollDelta.y;
    Vec2 p = c->anchoredPosition();
    // Wheel away from the user shows what is above (or, scrolling sideways only, to the left).
    if (vertical) p.y -= steps * scrollSensitivity;
    else if (horizontal) p.x += steps * scrollSensitivity;
    // A wheel step ends any glide, which would otherwise carry on from the new place.
    velocity = {};
    MoveContentTo(p);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    float dt = world().time().unscaledDeltaTime;
    if (!m_dragging && inertia && (velocity.x != 0 || velocity.y != 0) && dt > 0) {
        MoveContentTo(c->anchoredPosition() + velocity * dt);
        // Raising to dt makes the slowdown independent of frame rate: 0.135 over half a second
        // keeps about 0.367, and two such halves keep 0.135.
        float keep = std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
        velocity = velocity * keep;
        // The decay alone approaches zero without a clear end, so below one unit per second the
        // axis stops.
        if (std::fabs(velocity.x) < 1) velocity.x = 0;
        if (std::fabs(velocity.y) < 1) velocity.y = 0;
    }
    // Runs without movement too, so a resized content or viewport is put right in the same frame.
    Clamp();
}

void ScrollRect::OnDisable() {
    m_dragging = false;
    velocity = {};
}

}  // namespace loo
