#pragma once
#include "engine/app/AppConfig.h"

namespace loo {

// Plugs every engine module into the app: window and drawing, audio, device
// services, the native stand-ins, and their driver commands.
void InstallModules(const AppConfig& config);

}  // namespace loo
