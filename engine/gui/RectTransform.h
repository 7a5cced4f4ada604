#pragma once
// The rectangle of a GUI element, laid out against its parent's rectangle.
//
// How it lives with the core Transform: every object keeps its Transform, and
// under a canvas the Transform's local x/y is *computed* by this component:
//
//   localPosition.xy = anchorReference + anchoredPosition
//   anchorReference  = parentRect.min + parentRect.size * lerp(anchorMin, anchorMax, pivot)
//   rect.size        = parentRect.size * (anchorMax - anchorMin) + sizeDelta
//
// (parent rects are pivot-relative, as in every editor with this model). So
// anchoredPosition, sizeDelta, anchors and pivot are the truth: a parent that
// changes size (a new screen size, a different sizeDelta) moves and resizes the
// children and keeps their anchored positions. The Transform's local z,
// rotation and scale are left alone.
//
// Code that moves the Transform directly (tweens, drag handles, SetPosition,
// re-parenting with worldPositionStays) is honoured: the next read or layout
// notices that the local x/y is no longer what was written and adopts it as the
// new anchoredPosition. What the Transform said before the rect was first set
// up (a template's "position") is ignored: a template gives anchoredPosition.
//
// GUI world space is screen pixels with the origin at the bottom-left and y up
// (the root canvas sits at the screen's centre, scaled by the canvas scaler), so
// a GUI object's world position is its screen point.
#include "engine/core/Bind.h"
#include "engine/math/Vec.h"

namespace loo {

// A pivot-relative rectangle in an element's own units.
struct GuiRect {
    float x = 0, y = 0, w = 0, h = 0;  // bottom-left corner and size
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + w, y + h}; }
    Vec2 size() const { return {w, h}; }
    Vec2 center() const { return {x + w / 2, y + h / 2}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + w && p.y <= y + h; }
    bool operator==(const GuiRect&) const = default;
};

class RectTransform : public Component {
    LOO_COMPONENT(RectTransform, Component)
public:
    static void Bind(TypeBuilder<RectTransform>& b);

    static RectTransform* Of(const GameObject* go);
    // The object's rect, added when it has none.
    static RectTransform* Ensure(GameObject* go);

    Vec2 anchorMin() const { return m_anchorMin; }
    Vec2 anchorMax() const { return m_anchorMax; }
    Vec2 pivot() const { return m_pivot; }
    Vec2 anchoredPosition() const;
    Vec2 sizeDelta() const { return m_sizeDelta; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);

    // Edges relative to the anchors (stretched layouts): offsetMin = lower-left, offsetMax = upper-right.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    // Sets sizeDelta so the rect gets this size with the current anchors.
    void SetSize(Vec2 size);

    // The rect in the element's own units, relative to its pivot.
    GuiRect rect() const;
    Vec2 size() const;
    RectTransform* parentRect() const;

    // Corners in GUI world space (screen pixels, y up): bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vec3 out[4]) const;
    // The axis-aligned bounds of the corners, and their centre.
    GuiRect WorldRect() const;
    Vec2 WorldCenter() const;
    // A screen point in the element's own units (pivot-relative), and whether it is inside the rect.
    Vec2 ScreenToLocal(Vec2 screen) const;
    bool ContainsScreenPoint(Vec2 screen) const;

    // A drawing-only shift in the element's own units (a pressed button sinks); children follow.
    Vec2 visualOffset;

    // From the moment the object is live, moves of its Transform are adopted.
    void Awake() override { Adopt(); }

    // Brings the Transform and the layout into line now (the layout pass calls it every frame).
    void Refresh();
    // The same, given the parent's rect (nullptr: no parent rect). The layout pass walks
    // top-down and hands each rect its parent's, so no rect climbs to the root for it.
    void RefreshIn(const GuiRect* parent);
    // This rect as laid out in `parent` (nullptr: no parent rect), as rect() would give it.
    GuiRect RectIn(const GuiRect* parent) const;
    // Refresh, then every rect below it.
    void RefreshTree();

    // Used by the root canvas, which is sized and placed by the screen, not by a parent.
    void SetRootLayout(Vec2 size, Vec3 worldCenter, float scale);

private:
    Vec2 AnchorReference() const;
    Vec2 AnchorIn(const GuiRect* parent) const;
    void Adopt() const;
    void Apply();
    void ApplyAt(Vec2 ref);
    void Changed();

    Vec2 m_anchorMin{0.5f, 0.5f};
    Vec2 m_anchorMax{0.5f, 0.5f};
    Vec2 m_pivot{0.5f, 0.5f};
    mutable Vec2 m_anchored;
    Vec2 m_sizeDelta{100, 100};

    // What was last written to the Transform, against which anchor reference and parent.
    mutable bool m_synced = false;
    mutable Vec2 m_written;
    mutable Vec2 m_ref;
    mutable const Transform* m_parent = nullptr;
};

}  // namespace loo
