#pragma once
// A drawn line between two scene objects, following them every frame.
#include "engine/core/Bind.h"
#include "engine/math/Color.h"
#include "engine/render/LineRenderer.h"

namespace loo {

class Line : public Behaviour {
    LOO_COMPONENT(Line, Behaviour)
public:
    static void Bind(TypeBuilder<Line>& b);

    static constexpr float kWidth = 0.05f;

    Ref<GameObject> sceneObject1;
    Ref<GameObject> sceneObject2;
    Ref<LineRenderer> line;
    // The renderer has no materials; the line's look is its colour.
    Color mMaterial = Color::White();

    void Start() override;
    void Update() override;
};

}  // namespace loo
