#pragma once
// What game code asks: the input of the current world, read-only. Keys by SDL
// name ("Left", "A", "Space", "Up", "W", "P"). Reading installs the world's
// input (and its per-frame hook) on first use. See InputState.h for the rules.
#include <string_view>
#include <vector>

#include "engine/input/InputState.h"

namespace loo {

class Input {
public:
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);

    // 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mousePosition();
    static float mouseScroll();

    static int touchCount();
    static Touch GetTouch(int index);

    // The first finger, or else the mouse's left button (drags of world props).
    static bool PrimaryHeld();
    static Vec2 PrimaryPosition();

    static float GamepadHorizontal();
    static bool GetPadButton(PadButton b);
    static bool GetPadButtonDown(PadButton b);
    static bool GetPadButtonUp(PadButton b);

    // The current world's input.
    static InputState& State();
};

}  // namespace loo
