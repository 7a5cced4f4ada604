/*
 * Keeps a two-point line stretched between two objects: Start adds and configures the renderer,
 * and Update copies both positions into it.
 */
#include "level/props/Line.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace loo {

void Line::Bind(TypeBuilder<Line>& b) {
    b.field("sceneObject1", &Line::sceneObject1)
        .field("sceneObject2", &Line::sceneObject2)
        .state("line", &Line::line)
        .field("mMaterial", &Line::mMaterial);
}

void Line::Start() {
    LineRenderer* lr = gameObject()->AddComponent<LineRenderer>();
    // Read only here, so later changes to mMaterial do not recolour the line.
    lr->color = mMaterial;
    lr->width = kWidth;
    lr->useWorldSpace = true;
    lr->SetPositionCount(2);
    line = lr;
}

void Line::Update() {
    LineRenderer* lr = line.Get();
    GameObject* a = sceneObject1.Get();
    GameObject* b = sceneObject2.Get();
    // If either end is missing, the points stay where they were last set.
    if (!lr || !a || !b) return;
    lr->SetPosition(0, a->transform()->position());
    lr->SetPosition(1, b->transform()->position());
}

LOO_REGISTER(Line)

}  // namespace loo
