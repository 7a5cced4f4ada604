#pragma once
// Conditions a trigger checks before it fires. They may sit on any object of the level.
#include <string>

#include "engine/core/Bind.h"

namespace loo {

class BaseCondition : public Behaviour {
    LOO_COMPONENT(BaseCondition, Behaviour)
public:
    static void Bind(TypeBuilder<BaseCondition>& b);

    virtual bool VerifyCondition() = 0;
    // False when the condition cannot be answered (level-data fault); `why` says what is missing.
    virtual bool CanVerify(std::string* why) const {
        (void)why;
        return true;
    }
    // Reads the condition and remembers the answer. Triggers call VerifyCondition instead.
    bool IsSatisfy();
    bool isSatisfy() const { return m_isSatisfy; }

private:
    bool m_isSatisfy = false;
};

// True while the target object's own switch is on, whatever its parents say.
class ConditionActive : public BaseCondition {
    LOO_COMPONENT(ConditionActive, BaseCondition)
public:
    static void Bind(TypeBuilder<ConditionActive>& b);

    Ref<GameObject> targetObj;

    bool VerifyCondition() override;
    bool CanVerify(std::string* why) const override;
};

// True while the target object's own switch is off.
class ConditionInActive : public BaseCondition {
    LOO_COMPONENT(ConditionInActive, BaseCondition)
public:
    static void Bind(TypeBuilder<ConditionInActive>& b);

    Ref<GameObject> targetObj;

    bool VerifyCondition() override;
    bool CanVerify(std::string* why) const override;
};

}  // namespace loo
