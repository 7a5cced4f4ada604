#pragma once
// A polyline of constant width. Points are world positions, or local to the
// object (moved, turned and scaled with it) when useWorldSpace is off.
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Drawable.h"
#include "engine/render/RenderContext.h"

namespace loo {

class LineRenderer : public Drawable {
    LOO_COMPONENT(LineRenderer, Drawable)
public:
    static void Bind(TypeBuilder<LineRenderer>& b);

    std::vector<Vec3> positions;
    float width = 0.1f;  // world units
    Color color = Color::White();
    bool useWorldSpace = true;
    bool loop = false;  // join the last point back to the first

    int positionCount() const { return int(positions.size()); }
    void SetPositionCount(int n) { positions.resize(size_t(n < 0 ? 0 : n)); }
    void SetPosition(int i, Vec3 p) {
        if (i >= 0 && size_t(i) < positions.size()) positions[size_t(i)] = p;
    }

    void Draw(const DrawView& view) override;

private:
    std::vector<Vertex> m_verts;  // reused each frame
    std::vector<int> m_idx;
};

}  // namespace loo
