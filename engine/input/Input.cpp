/*
 * Forwards each question to the InputState of whichever world is current at the moment of the
 * call, so nothing is cached here and a change of world takes effect on the next call. The first
 * call for a world creates its state through InputState::For.
 */
#include "engine/input/Input.h"

#include "engine/core/World.h"

namespace loo {

InputState& Input::State() { return InputState::For(World::Current()); }

bool Input::GetKey(std::string_view name) { return State().Key(name); }
bool Input::GetKeyDown(std::string_view name) { return State().KeyDown(name); }
bool Input::GetKeyUp(std::string_view name) { return State().KeyUp(name); }

bool Input::GetMouseButton(int button) { return State().MouseButton(button); }
bool Input::GetMouseButtonDown(int button) { return State().MouseButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return State().MouseButtonUp(button); }
Vec2 Input::mousePosition() { return State().mousePosition(); }
float Input::mouseScroll() { return State().mouseScroll(); }

int Input::touchCount() { return int(State().touches().size()); }
// A bad index gives a default Touch (finger 0, phase Began), which looks like a fresh press, so
// check touchCount() first.
Touch Input::GetTouch(int index) {
    auto& t = State().touches();
    return index >= 0 && size_t(index) < t.size() ? t[size_t(index)] : Touch{};
}

bool Input::PrimaryHeld() { return State().PrimaryHeld(); }
Vec2 Input::PrimaryPosition() { return State().PrimaryPosition(); }

float Input::GamepadHorizontal() { return State().PadHorizontal(); }
bool Input::GetPadButton(PadButton b) { return State().PadHeld(b); }
bool Input::GetPadButtonDown(PadButton b) { return State().PadDown(b); }
bool Input::GetPadButtonUp(PadButton b) { return State().PadUp(b); }

}  // namespace loo
