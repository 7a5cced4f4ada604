#pragma once
// The driver commands of input and GUI (key, mouse, press, tap, tap_world, drag)
// and the `get` prop "text". Registered when the library loads; calling it again
// does nothing. Screen points are pixels from the bottom-left, y up.
namespace loo {

void RegisterGuiDriverCommands();

}  // namespace loo
