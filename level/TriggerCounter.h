#pragma once
#include "level/TriggerBase.h"

namespace loo {

// Counts AddCount1 calls wired from elsewhere; asks for a firing from `needCount` on.
class TriggerCounter : public TriggerBase {
    LOO_COMPONENT(TriggerCounter, TriggerBase)
public:
    static void Bind(TypeBuilder<TriggerCounter>& b);

    int needCount = 0;
    int curCount = 0;

    void InitTrigger() override { curCount = 0; }
    void AddCount1();
};

}  // namespace loo
