// The window hands every input event to the current world's input. Set when the
// library loads, so any program that links the GUI plays with keyboard, mouse,
// touch and gamepad without further wiring. Pointers are routed by the GUI's
// event system, also in a world without canvases (world colliders get pressed).
#include "engine/core/World.h"
#include "engine/gui/GuiSystem.h"
#include "engine/input/InputState.h"
#include "engine/render/Window.h"

namespace loo {
namespace {

const bool kWired = [] {
    Window::SetEventCallback([](const SDL_Event& e) {
        if (!World::HasCurrent()) return;
        GuiSystem::For(World::Current());
        InputState::For(World::Current()).Feed(e);
    });
    return true;
}();

}  // namespace
}  // namespace loo
