/*
 * Answers whether an object's own active switch is on or off, for triggers that ask before firing.
 * VerifyCondition gives the live answer, CanVerify tells whether there is a target to ask at all,
 * and IsSatisfy also stores the answer for isSatisfy.
 */
#include "level/BaseCondition.h"

#include "engine/core/Log.h"
#include "level/LevelRefs.h"

namespace loo {

void BaseCondition::Bind(TypeBuilder<BaseCondition>& b) {
    b.state("isSatisfy", &BaseCondition::m_isSatisfy)
        .op("VerifyCondition", &BaseCondition::VerifyCondition)
        .op("IsSatisfy", &BaseCondition::IsSatisfy);
}

bool BaseCondition::IsSatisfy() {
    m_isSatisfy = VerifyCondition();
    return m_isSatisfy;
}

namespace {
// why may be null when the caller needs only the yes or no.
bool TargetSet(const Ref<GameObject>& target, std::string* why) {
    if (target) return true;
    if (why) *why = "targetObj is not set or gone";
    return false;
}
}  // namespace

void ConditionActive::Bind(TypeBuilder<ConditionActive>& b) {
    b.field("targetObj", &ConditionActive::targetObj);
}

bool ConditionActive::VerifyCondition() {
    GameObject* t = targetObj.Get();
    if (!t) {
        LogMissingRef(this, "VerifyCondition", "targetObj");
        return false;
    }
    return t->activeSelf();
}

bool ConditionActive::CanVerify(std::string* why) const {
    return TargetSet(targetObj, why);
}

void ConditionInActive::Bind(TypeBuilder<ConditionInActive>& b) {
    b.field("targetObj", &ConditionInActive::targetObj);
}

bool ConditionInActive::VerifyCondition() {
    GameObject* t = targetObj.Get();
    // A missing target is not taken as inactive: both conditions answer false then, so they are
    // opposites only while the target exists.
    if (!t) {
        LogMissingRef(this, "VerifyCondition", "targetObj");
        return false;
    }
    return !t->activeSelf();
}

bool ConditionInActive::CanVerify(std::string* why) const {
    return TargetSet(targetObj, why);
}

LOO_REGISTER(BaseCondition)
LOO_REGISTER(ConditionActive)
LOO_REGISTER(ConditionInActive)

}  // namespace loo
