#pragma once

namespace loo {

// Teaches the headless driver the game: the `state` answer, the `level` command and
// the live level as the root of "@/" paths. The game's main calls it once.
void InstallGameDriver();

}  // namespace loo
