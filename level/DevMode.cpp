/*
 * Holds one process-wide flag that starts off in each run.
 */
#include "level/DevMode.h"

namespace loo {

namespace {
bool s_enabled = false;
}

bool DevMode::Enabled() {
    return s_enabled;
}
void DevMode::SetEnabled(bool on) {
    s_enabled = on;
}

}  // namespace loo
