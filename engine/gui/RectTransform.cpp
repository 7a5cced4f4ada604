/*
 * Computes an element's rect from its parent's and keeps the Transform's local x/y equal to anchor
 * reference plus anchored position. Adopt handles the way in: it compares the Transform with the
 * last written value and turns an outside move into a new anchored position. ApplyAt handles the
 * way out and records what it wrote. Setters call Adopt, change their fields, then lay out again
 * through Apply, or through Changed when the children's layout depends on the change too.
 */
#include "engine/gui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace loo {

void RectTransform::Bind(TypeBuilder<RectTransform>& b) {
    b.property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
        .property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
        .property("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
        .property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition)
        .property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta)
        .readonly("size", &RectTransform::size);
}

LOO_REGISTER(RectTransform)

// Called for every GUI object and each of its parents every frame: the type registry's
// base chain is a few pointer compares, where dynamic_cast compares type names across libraries.
RectTransform* RectTransform::Of(const GameObject* go) {
    return go ? static_cast<RectTransform*>(go->GetComponent(RectTransform::StaticType())) : nullptr;
}

RectTransform* RectTransform::Ensure(GameObject* go) {
    if (RectTransform* r = Of(go)) return r;
    return go->AddComponent<RectTransform>();
}

// Looks one level up: an object without a rect in between cuts the chain, and the element is laid
// out as if it had no parent.
RectTransform* RectTransform::parentRect() const {
    Transform* p = transform()->parent();
    return p ? Of(p->gameObject()) : nullptr;
}

Vec2 RectTransform::size() const {
    return rect().size();
}

GuiRect RectTransform::rect() const {
    RectTransform* p = parentRect();
    if (!p) return RectIn(nullptr);
    GuiRect pr = p->rect();
    return RectIn(&pr);
}

GuiRect RectTransform::RectIn(const GuiRect* parent) const {
    Vec2 ps = parent ? parent->size() : Vec2{};
    // Parent width 800, anchors 0 to 1 and sizeDelta -20 give 780; with pivot 0.5, x is then -390.
    // Without a parent the size is sizeDelta alone.
    Vec2 s{ps.x * (m_anchorMax.x - m_anchorMin.x) + m_sizeDelta.x,
           ps.y * (m_anchorMax.y - m_anchorMin.y) + m_sizeDelta.y};
    return {-m_pivot.x * s.x, -m_pivot.y * s.y, s.x, s.y};
}

Vec2 RectTransform::AnchorReference() const {
    RectTransform* p = parentRect();
    if (!p) return {};
    GuiRect pr = p->rect();
    return AnchorIn(&pr);
}

Vec2 RectTransform::AnchorIn(const GuiRect* pr) const {
    if (!pr) return {};
    // Between stretched anchors the pivot picks the point: 0.25 and 0.75 with pivot 0 use 0.25, so
    // a parent with x = -400 and w = 800 gives -200.
    Vec2 a{Lerp(m_anchorMin.x, m_anchorMax.x, m_pivot.x), Lerp(m_anchorMin.y, m_anchorMax.y, m_pivot.y)};
    return {pr->x + pr->w * a.x, pr->y + pr->h * a.y};
}

void RectTransform::Adopt() const {
    const Transform* t = transform();
    Vec2 local = t->localPosition().xy();
    if (!m_synced) {
        // From now on this component owns the local x/y; what was there before is not a layout.
        m_synced = true;
        m_written = local;
        m_parent = t->parent();
        m_ref = AnchorReference();
        return;
    }
    // A new parent means a new reference, since the local position is now relative to that parent.
    if (t->parent() != m_parent) {
        m_parent = t->parent();
        m_ref = AnchorReference();
    }
    if (local != m_written) {
        // m_ref is the reference of the last write, so a parent resized since does not distort the
        // result: with reference 100, a move from 130 to 150 turns 30 into 50.
        m_anchored = local - m_ref;
        m_written = local;
    }
}

void RectTransform::Apply() {
    Adopt();
    ApplyAt(AnchorReference());
}

void RectTransform::ApplyAt(Vec2 ref) {
    m_ref = ref;
    Vec2 want = m_ref + m_anchored;
    Transform* t = transform();
    Vec3 l = t->localPosition();
    if (l.x != want.x || l.y != want.y) t->SetLocalPosition({want.x, want.y, l.z});
    // Read back rather than copied from want, so the exact comparison in Adopt sees what the
    // Transform really holds.
    m_written = t->localPosition().xy();
}

Vec2 RectTransform::anchoredPosition() const {
    Adopt();
    return m_anchored;
}

void RectTransform::Changed() {
    Apply();
    for (Transform* c : transform()->children())
        if (RectTransform* r = Of(c->gameObject())) r->RefreshTree();
}

void RectTransform::SetAnchorMin(Vec2 v) {
    Adopt();
    m_anchorMin = v;
    Changed();
}
void RectTransform::SetAnchorMax(Vec2 v) {
    Adopt();
    m_anchorMax = v;
    Changed();
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    Adopt();
    m_anchorMin = min;
    m_anchorMax = max;
    Changed();
}
void RectTransform::SetPivot(Vec2 v) {
    Adopt();
    m_pivot = v;
    Changed();
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
    // Without this, the Adopt inside Apply could find an earlier outside move and overwrite the
    // value just set.
    Adopt();
    m_anchored = v;
    // The children's references depend on this rect's size and pivot, not its position, so they
    // need no new layout.
    Apply();
}
void RectTransform::SetSizeDelta(Vec2 v) {
    Adopt();
    // An unchanged size spares the walk through the children; Apply still picks up a pending move
    // or a new parent.
    if (v == m_sizeDelta) {
        Apply();
        return;
    }
    m_sizeDelta = v;
    Changed();
}

Vec2 RectTransform::offsetMin() const {
    Vec2 a = anchoredPosition();
    return {a.x - m_sizeDelta.x * m_pivot.x, a.y - m_sizeDelta.y * m_pivot.y};
}
Vec2 RectTransform::offsetMax() const {
    Vec2 a = anchoredPosition();
    return {a.x + m_sizeDelta.x * (1 - m_pivot.x), a.y + m_sizeDelta.y * (1 - m_pivot.y)};
}
void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 off = v - offsetMin();
    Adopt();
    m_sizeDelta = m_sizeDelta - off;
    // Keeps the upper-right edge still: anchored 10, sizeDelta 100 and pivot 0.5 span -40 to 60;
    // raising the minimum to -30 gives sizeDelta 90 and anchored 15, which still ends at 60.
    m_anchored = m_anchored + Vec2{off.x * (1 - m_pivot.x), off.y * (1 - m_pivot.y)};
    Changed();
}
void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 off = v - offsetMax();
    Adopt();
    m_sizeDelta = m_sizeDelta + off;
    m_anchored = m_anchored + Vec2{off.x * m_pivot.x, off.y * m_pivot.y};
    Changed();
}
void RectTransform::SetSize(Vec2 s) {
    RectTransform* p = parentRect();
    Vec2 ps = p ? p->size() : Vec2{};
    SetSizeDelta({s.x - ps.x * (m_anchorMax.x - m_anchorMin.x), s.y - ps.y * (m_anchorMax.y - m_anchorMin.y)});
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
    GuiRect r = rect();
    const Transform* t = transform();
    out[0] = t->TransformPoint({r.x, r.y, 0});
    out[1] = t->TransformPoint({r.x, r.y + r.h, 0});
    out[2] = t->TransformPoint({r.x + r.w, r.y + r.h, 0});
    out[3] = t->TransformPoint({r.x + r.w, r.y, 0});
}

GuiRect RectTransform::WorldRect() const {
    Vec3 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // Rotation can make any corner the outermost, so all four are compared.
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 RectTransform::WorldCenter() const { return transform()->TransformPoint(Vec3(rect().center())).xy(); }

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const {
    const Transform* t = transform();
    return t->InverseTransformPoint({screen.x, screen.y, t->position().z}).xy();
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    Vec3 s = transform()->lossyScale();
    if (s.x == 0 || s.y == 0) return false;  // scaled to nothing: nothing to hit
    return rect().Contains(ScreenToLocal(screen));
}

void RectTransform::Refresh() { Apply(); }

void RectTransform::RefreshIn(const GuiRect* parent) {
    // Comes before ApplyAt replaces m_ref, because an outside move is measured against the old
    // reference.
    Adopt();
    ApplyAt(AnchorIn(parent));
}

void RectTransform::RefreshTree() {
    Apply();
    for (Transform* c : transform()->children())
        if (RectTransform* r = Of(c->gameObject())) r->RefreshTree();
}

void RectTransform::SetRootLayout(Vec2 sz, Vec3 worldCenter, float scale) {
    Transform* t = transform();
    // With both anchors at the same point, the size is sz whatever the parent.
    m_anchorMin = m_anchorMax = {0, 0};
    m_pivot = {0.5f, 0.5f};
    m_sizeDelta = sz;
    Vec3 s{scale, scale, 1};
    if (t->localScale() != s) t->SetLocalScale(s);
    if (t->position() != worldCenter) t->SetPosition(worldCenter);
    m_synced = true;
    m_parent = t->parent();
    m_ref = AnchorReference();
    m_written = t->localPosition().xy();
    // Derived backwards from the position just set, so a later Apply reproduces it instead of
    // moving the canvas.
    m_anchored = m_written - m_ref;
}

}  // namespace loo
