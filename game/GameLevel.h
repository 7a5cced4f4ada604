#pragma once
// The root component of every level template.
#include "engine/core/Bind.h"

namespace loo {

class GameLevel : public Behaviour {
    LOO_COMPONENT(GameLevel, Behaviour)
public:
    static void Bind(TypeBuilder<GameLevel>& b);

    TransformRef posTsf;      // where the unit starts
    TransformRef posTarget;   // where the win animation lands
    bool isContrary = false;  // the level swaps the left and right controls

    // World positions of the two points; (0, 0, 0) when a point is not set.
    Vec3 GetStartPos() const;
    Vec3 GetTargetPos() const;
};

}  // namespace loo
