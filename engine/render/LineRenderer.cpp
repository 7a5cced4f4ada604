/*
 * Turns a list of points into one triangle mesh in output pixels: a quad for each segment, plus
 * two triangles at each joint to close the gap between neighbouring quads. Draw rebuilds the
 * vertex and index buffers on each call and submits them together.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Transform.h"

namespace loo {

LOO_REGISTER(LineRenderer)

void LineRenderer::Bind(TypeBuilder<LineRenderer>& b) {
    b.field("positions", &LineRenderer::positions)
        .field("width", &LineRenderer::width)
        .field("color", &LineRenderer::color)
        .field("useWorldSpace", &LineRenderer::useWorldSpace)
        .field("loop", &LineRenderer::loop)
        .readonly("positionCount", &LineRenderer::positionCount)
        .op("SetPositionCount", &LineRenderer::SetPositionCount);
}

void LineRenderer::Draw(const DrawView& view) {
    size_t n = positions.size();
    if (n < 2 || width <= 0 || color.a <= 0) return;
    const Transform* t = transform();
    float hw = width * 0.5f * view.ppu;
    m_verts.clear();
    m_idx.clear();
    // The modulo lets the closing segment of a loop ask for point n and get point 0.
    auto point = [&](size_t i) {
        Vec3 p = positions[i % n];
        return view.ToPixel(useWorldSpace ? p.xy() : t->TransformPoint(p).xy());
    };
    size_t segs = loop ? n : n - 1;
    int prevEnd = -1;  // index of the previous segment's end pair
    int firstStart = -1;
    for (size_t i = 0; i < segs; ++i) {
        Vec2 a = point(i), b = point(i + 1);
        Vec2 d = b - a;
        float len = d.Length();
        // A segment this short has no usable direction, and dividing by its length could blow up.
        // Skipping it leaves prevEnd alone, so the next segment joins the last drawn one.
        if (len < 1e-4f) continue;
        Vec2 nrm = Vec2{-d.y, d.x} * (hw / len);
        int base = int(m_verts.size());
        m_verts.push_back({a + nrm, color, {}});
        m_verts.push_back({a - nrm, color, {}});
        m_verts.push_back({b - nrm, color, {}});
        m_verts.push_back({b + nrm, color, {}});
        m_idx.insert(m_idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        if (prevEnd >= 0) {
            // Bevel the joint: fill the wedges between the two segments' ends.
            int c = int(m_verts.size());
            m_verts.push_back({a, color, {}});
            // Wedges go on both sides, so the turn direction need not be known.
            m_idx.insert(m_idx.end(), {c, prevEnd + 1, base, c, prevEnd, base + 1});
        } else {
            firstStart = base;
        }
        prevEnd = base + 2;  // (b - nrm), then (b + nrm)
    }
    // The closing joint needs two drawn segments. With only one, prevEnd - 2 equals firstStart and
    // there is nothing to join.
    if (loop && prevEnd >= 0 && firstStart >= 0 && firstStart != prevEnd - 2) {
        int c = int(m_verts.size());
        m_verts.push_back({point(0), color, {}});
        m_idx.insert(m_idx.end(), {c, prevEnd + 1, firstStart, c, prevEnd, firstStart + 1});
    }
    view.ctx.DrawGeometry(m_verts.data(), int(m_verts.size()), m_idx.data(), int(m_idx.size()));
}

}  // namespace loo
