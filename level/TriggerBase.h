#pragma once
// The firing policy every trigger kind shares: condition check, firing limit,
// optional delay on game time, and the three event lists. Kinds only decide when
// to ask (OnTrigger).
#include <climits>
#include <vector>

#include "engine/core/Bind.h"
#include "engine/core/WiredEvent.h"
#include "level/BaseCondition.h"
#include "level/EContitionType.h"

namespace loo {

class TriggerBase : public Behaviour {
    LOO_COMPONENT(TriggerBase, Behaviour)
public:
    static void Bind(TypeBuilder<TriggerBase>& b);

    BoolEvent m_booEvent;             // fired with true
    VoidEvent m_voidEvent;            // fired without argument
    TransformEvent m_transformEvent;  // fired with an empty transform (receivers read it as the unit)
    float delay = 0;                  // seconds of game time between decision and firing
    bool trigger = false;             // set when a firing is decided
    int triggerMaxCount = INT_MAX;
    int triggerCount = 0;  // firings decided so far
    std::vector<Ref<BaseCondition>> conditionList;
    EContitionType conditionType = EContitionType::AND;

    // Re-initialises the kind (bindable).
    void Init() { InitTrigger(); }
    virtual void InitTrigger() {}
    // Every frame after all updates, while active.
    virtual void UpdateTrigger() {}
    // The firing request.
    void OnTrigger();
    virtual void ResetTrigger();

    bool Armed() const { return triggerCount < triggerMaxCount; }

    void Start() override;
    void LateUpdate() override;

protected:
    TriggerBase() = default;

private:
    bool VerifyCondition();
    Coroutine TriggerEvent();
    void TriggerEventFinal();
};

}  // namespace loo
