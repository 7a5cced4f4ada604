#pragma once
// The result backdrop: the unit in its hat, celebrating or defeated.
#include "engine/core/Bind.h"

namespace loo {

class UnitHat;

class ResultPanelBg : public Behaviour {
    LOO_COMPONENT(ResultPanelBg, Behaviour)
public:
    static void Bind(TypeBuilder<ResultPanelBg>& b);

    Ref<GameObject> winTextImage;
    Ref<GameObject> winUnit;
    Ref<UnitHat> winHat;
    Ref<GameObject> loseTextTmage;
    Ref<GameObject> loasUnit;
    Ref<UnitHat> loseHat;

    void Show(bool win);
    void UpdateHat();
};

}  // namespace loo
