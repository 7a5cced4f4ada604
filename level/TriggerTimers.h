#pragma once
// Trigger kinds driven by the timer service: a call after `delayTime` seconds through
// the component's own handle (a new request replaces a pending one). The calls belong
// to no object, so a TriggerOnDisable fires while its object is off; a call whose
// trigger is gone does nothing.
#include "engine/tween/Timers.h"
#include "level/TriggerBase.h"

namespace loo {

class TimerTriggerBase : public TriggerBase {
    LOO_COMPONENT(TimerTriggerBase, TriggerBase)
public:
    static void Bind(TypeBuilder<TimerTriggerBase>& b);

    float delayTime = 0;

    bool TimerPending() const { return Timers::IsPending(m_timer); }
    void OnDestroy() override;

protected:
    TimerTriggerBase() = default;
    void ScheduleTimer();

private:
    TimerHandle m_timer;
};

// Fires `delayTime` after each switch-on (the first activation included).
class TriggerOnEnable : public TimerTriggerBase {
    LOO_COMPONENT(TriggerOnEnable, TimerTriggerBase)
public:
    static void Bind(TypeBuilder<TriggerOnEnable>& b);
    void OnEnable() override { ScheduleTimer(); }
};

// Fires `delayTime` after each switch-off (also when its object is switched off).
class TriggerOnDisable : public TimerTriggerBase {
    LOO_COMPONENT(TriggerOnDisable, TimerTriggerBase)
public:
    static void Bind(TypeBuilder<TriggerOnDisable>& b);
    void OnDisable() override { ScheduleTimer(); }
};

// Fires `delayTime` after initialisation (and after each Init).
class TriggerTimer : public TimerTriggerBase {
    LOO_COMPONENT(TriggerTimer, TimerTriggerBase)
public:
    static void Bind(TypeBuilder<TriggerTimer>& b);
    void InitTrigger() override { ScheduleTimer(); }
};

}  // namespace loo
