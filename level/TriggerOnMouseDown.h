#pragma once
#include "level/TriggerBase.h"

namespace loo {

// Fires when a pointer presses this object's collider.
class TriggerOnMouseDown : public TriggerBase {
    LOO_COMPONENT(TriggerOnMouseDown, TriggerBase)
public:
    static void Bind(TypeBuilder<TriggerOnMouseDown>& b);
    void OnMouseDown() override { OnTrigger(); }
};

}  // namespace loo
