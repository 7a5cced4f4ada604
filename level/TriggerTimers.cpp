#include "level/TriggerTimers.h"

#include "level/LevelRefs.h"

namespace loo {

void TimerTriggerBase::Bind(TypeBuilder<TimerTriggerBase>& b) {
    b.field("delayTime", &TimerTriggerBase::delayTime)
        .readonly("timerPending", &TimerTriggerBase::TimerPending);
}

void TimerTriggerBase::ScheduleTimer() {
    // The call may come after this trigger is gone (a level released while its
    // TriggerOnDisable calls are pending): then it does nothing.
    Ref<TimerTriggerBase> self(this);
    Timers::Schedule(
        world(), delayTime,
        [self] {
            TimerTriggerBase* t = self.Get();
            // Also when its level is being released in this very frame.
            if (!t || t->IsDestroyed() || Leaving(t->gameObject())) return;
            Timers::Cancel(t->m_timer);
            t->OnTrigger();
        },
        &m_timer);
}

void TimerTriggerBase::OnDestroy() {
    Timers::Cancel(m_timer);
}

void TriggerOnEnable::Bind(TypeBuilder<TriggerOnEnable>&) {}
void TriggerOnDisable::Bind(TypeBuilder<TriggerOnDisable>&) {}
void TriggerTimer::Bind(TypeBuilder<TriggerTimer>&) {}

LOO_REGISTER(TimerTriggerBase)
LOO_REGISTER(TriggerOnEnable)
LOO_REGISTER(TriggerOnDisable)
LOO_REGISTER(TriggerTimer)

}  // namespace loo
