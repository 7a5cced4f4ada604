#pragma once
// The one save store of the running game. The app hands its store over at start;
// game code reads and writes the player's settings and progress through Prefs().
#include "engine/save/SaveStore.h"

namespace loo {

// The store set by SetPrefs. Before the app sets one (tools, tests that do not
// care) it is an in-memory store that never reaches the disk; the first such use
// logs a warning so a missing hand-over does not silently lose the player's data.
SaveStore& Prefs();

// Not owned; must outlive its use. nullptr goes back to the in-memory store.
void SetPrefs(SaveStore* store);

}  // namespace loo
