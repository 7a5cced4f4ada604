#pragma once
// A pointer for gamepad players: the right stick moves a cursor and X (or the
// right shoulder) presses where it points, so levels that want a tap or a drag
// on the scenery play from the pad too. The cursor speaks through the same
// path as a mouse (the sink warps the real pointer and posts its buttons), so
// every button, drag prop and tap target works unchanged.
#include <functional>

#include "engine/math/Vec.h"

namespace loo {

class World;

struct PadCursorDef {
    float deadZone = 0.2f;       // of the stick's travel
    float speed = 1.2f;          // screen heights per second at full tilt
};

// The cursor's motion, apart from any device, so it can be tested.
class PadCursor {
public:
    explicit PadCursor(PadCursorDef def = {}) : m_def(def) {}

    struct Step {
        bool moved = false;
        bool pressChanged = false;
    };
    // stick: -1..1 each axis (y down, as SDL gives it); screen: the window's size
    // in the sink's units. The first movement starts from the screen's centre.
    Step Update(Vec2 stick, bool press, float dt, Vec2 screen);

    Vec2 position() const { return m_pos; }
    bool pressed() const { return m_pressed; }
    bool active() const { return m_active; }

private:
    PadCursorDef m_def;
    Vec2 m_pos;
    bool m_pressed = false;
    bool m_active = false;
};

// Polls the connected gamepads every frame in the input phase and hands the
// cursor to the sink: move(x, y) in window points, press(down) at the cursor.
struct PadCursorSink {
    std::function<Vec2()> screen;  // the window's size in points; {0, 0}: no window
    std::function<void(Vec2)> move;
    std::function<void(Vec2, bool)> press;
};
void InstallPadCursor(World& world, PadCursorSink sink, PadCursorDef def = {});

}  // namespace loo
