/*
 * Registers the press-driven trigger, which binds no fields of its own.
 */
#include "level/TriggerOnMouseDown.h"

namespace loo {

void TriggerOnMouseDown::Bind(TypeBuilder<TriggerOnMouseDown>&) {}

LOO_REGISTER(TriggerOnMouseDown)

}  // namespace loo
