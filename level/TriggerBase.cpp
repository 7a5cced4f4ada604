/*
 * Decides whether a trigger may fire and then raises its three events, at once or after a delay.
 * OnTrigger is the gate: it reads the conditions, checks the firing count, and goes on to
 * TriggerEventFinal either directly or through a coroutine that waits first.
 */
#include "level/TriggerBase.h"

#include "engine/core/Log.h"
#include "level/LevelRefs.h"

namespace loo {

void TriggerBase::Bind(TypeBuilder<TriggerBase>& b) {
    b.field("m_booEvent", &TriggerBase::m_booEvent)
        .field("m_voidEvent", &TriggerBase::m_voidEvent)
        .field("m_transformEvent", &TriggerBase::m_transformEvent)
        .field("delay", &TriggerBase::delay)
        .state("trigger", &TriggerBase::trigger)
        .field("triggerMaxCount", &TriggerBase::triggerMaxCount)
        .field("triggerCount", &TriggerBase::triggerCount)
        .field("conditionList", &TriggerBase::conditionList)
        .field("conditionType", &TriggerBase::conditionType)
        .op("Init", &TriggerBase::Init)
        .op("InitTrigger", &TriggerBase::InitTrigger)
        .op("UpdateTrigger", &TriggerBase::UpdateTrigger)
        .op("OnTrigger", &TriggerBase::OnTrigger)
        .op("ResetTrigger", &TriggerBase::ResetTrigger);
}

void TriggerBase::Start() {
    InitTrigger();
}

void TriggerBase::LateUpdate() {
    UpdateTrigger();
}

// Makes the full number of firings available again. A delayed firing that is already waiting is
// not cancelled.
void TriggerBase::ResetTrigger() {
    triggerCount = 0;
    trigger = false;
}

bool TriggerBase::VerifyCondition() {
    if (conditionList.empty()) return true;
    // An unknown condition type lets the firing pass, just as an empty list does whatever the
    // type.
    if (conditionType != EContitionType::AND && conditionType != EContitionType::OR &&
        conditionType != EContitionType::NOT)
        return true;
    // Every condition is read, also once the answer is known.
    int satisfied = 0;
    int failed = 0;
    for (size_t i = 0; i < conditionList.size(); ++i) {
        BaseCondition* c = conditionList[i].Get();
        if (!c) {
            Log::Error("{}: {}: conditionList[{}] is empty; the firing is abandoned", ObjectPath(this),
                       Type().name, i);
            return false;
        }
        std::string why;
        // One condition that cannot be read abandons the whole firing, even for OR with another
        // condition already satisfied.
        if (!c->CanVerify(&why)) {
            Log::Error("{}: {}: condition {} ({}): {}; the firing is abandoned", ObjectPath(this),
                       Type().name, ObjectPath(c), c->Type().name, why);
            return false;
        }
        if (c->VerifyCondition())
            ++satisfied;
        else
            ++failed;
    }
    // With two conditions satisfied and one failed, AND refuses, OR passes and NOT refuses: NOT
    // wants none satisfied.
    switch (conditionType) {
        case EContitionType::AND:
            return failed == 0;
        case EContitionType::OR:
            return satisfied > 0;
        case EContitionType::NOT:
            return satisfied == 0;
    }
    return true;
}

void TriggerBase::OnTrigger() {
    if (!VerifyCondition()) return;
    // With a triggerMaxCount of 2, counts 0 and 1 pass and the third firing is refused.
    if (triggerCount >= triggerMaxCount) return;
    // The count is taken now, when the firing is decided; a delayed firing that never
    // runs (its object switched off) has still used it.
    if (delay > 0)
        StartCoroutine(TriggerEvent());
    else
        TriggerEventFinal();
    trigger = true;
    ++triggerCount;
}

// Each delayed firing runs its own coroutine, so several can be waiting at once.
Coroutine TriggerBase::TriggerEvent() {
    const float wait = delay;
    co_await WaitForSeconds{wait};
    TriggerEventFinal();
}

void TriggerBase::TriggerEventFinal() {
    m_booEvent.Invoke(true);
    m_voidEvent.Invoke();
    // The null transform stands for the player's unit in receivers such as EventSetParent and
    // EventSetPosition.
    m_transformEvent.Invoke(nullptr);
}

LOO_REGISTER(TriggerBase)

}  // namespace loo
