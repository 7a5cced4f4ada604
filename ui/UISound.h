#pragma once
// The panels' sounds: the button click and named effects, at full volume, once.
#include <string>

namespace loo {

void PlayClick();
void PlayUISound(const std::string& name);

}  // namespace loo
