#pragma once
// The hint and pause buttons become draggable; two level boxes stay under them.
#include "engine/core/Bind.h"
#include "engine/math/Vec.h"

namespace loo {

class L_DragUI : public Behaviour {
    LOO_COMPONENT(L_DragUI, Behaviour)
public:
    static void Bind(TypeBuilder<L_DragUI>& b);

    Vec2 tipBtnPos;
    Vec2 pauseBtnPos;
    Ref<GameObject> tipBox;
    Ref<GameObject> pauseBox;

    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;
};

}  // namespace loo
