/*
 * Tallies wired calls and requests a firing once the target is reached: with needCount 2, the
 * second call and later ones reach OnTrigger.
 */
#include "level/TriggerCounter.h"

#include <climits>

namespace loo {

void TriggerCounter::Bind(TypeBuilder<TriggerCounter>& b) {
    b.field("needCount", &TriggerCounter::needCount)
        .field("curCount", &TriggerCounter::curCount)
        .op("AddCount1", &TriggerCounter::AddCount1);
}

void TriggerCounter::AddCount1() {
    if (curCount < INT_MAX) ++curCount;
    if (curCount >= needCount) OnTrigger();
}

LOO_REGISTER(TriggerCounter)

}  // namespace loo
