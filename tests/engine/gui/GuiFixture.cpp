/*
 * Defines the event list shared by PointerLog instances and registers the component.
 */
#include "tests/engine/gui/GuiFixture.h"

#include "engine/core/Bind.h"

namespace loo::test {

std::vector<std::string> PointerLog::events;

LOO_REGISTER(PointerLog)

}  // namespace loo::test
