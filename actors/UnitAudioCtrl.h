#pragma once
// Every `rate` seconds switches the unit's own sound object on or off to follow
// the sound setting.
#include "engine/core/Bind.h"

namespace loo {

class UnitAudioCtrl : public Behaviour {
    LOO_COMPONENT(UnitAudioCtrl, Behaviour)
public:
    static void Bind(TypeBuilder<UnitAudioCtrl>& b);

    Ref<GameObject> unitAudioObj;  // may be unset
    float rate = 2;
    float durTime = 0;

    void LateUpdate() override;
};

// Kept for the scenes that carry it: no fields, no behaviour.
class UnitV2Animation : public Behaviour {
    LOO_COMPONENT(UnitV2Animation, Behaviour)
public:
    static void Bind(TypeBuilder<UnitV2Animation>&) {}
};

}  // namespace loo
