/*
 * Moves a virtual cursor from the right stick and reports its motion and presses to a sink. Each
 * frame the hook merges the gamepads into one stick and one press flag, lets PadCursor::Update
 * work out the step, and calls the sink only for what changed. It opens no controllers itself and
 * relies on InputState::Feed having done so.
 */
#include "engine/input/PadCursor.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/World.h"

namespace loo {

namespace {

float Shape(float v, float dead) {
    float a = std::fabs(v);
    if (a <= dead) return 0;
    // Rescaled past the dead zone and squared: fine aim near the centre.
    float t = (a - dead) / (1 - dead);
    return std::copysign(t * t, v);
}

}  // namespace

PadCursor::Step PadCursor::Update(Vec2 stick, bool press, float dt, Vec2 screen) {
    Step out;
    // Written as a negation so that NaN sizes are turned away along with zero and negative ones.
    if (!(screen.x > 0 && screen.y > 0)) return out;
    Vec2 v{Shape(std::clamp(stick.x, -1.0f, 1.0f), m_def.deadZone),
           Shape(std::clamp(stick.y, -1.0f, 1.0f), m_def.deadZone)};
    // A press alone also wakes the cursor, and reports a move so the sink places the pointer at
    // the centre before pressing.
    if ((v.x != 0 || v.y != 0 || press) && !m_active) {
        m_active = true;
        m_pos = {screen.x * 0.5f, screen.y * 0.5f};
        out.moved = true;
    }
    if (v.x != 0 || v.y != 0) {
        // At 600 high, speed 1.2 and 1/60 s, full tilt moves 12 units on either axis.
        float step = m_def.speed * screen.y * std::max(0.0f, dt);
        Vec2 p{std::clamp(m_pos.x + v.x * step, 0.0f, screen.x - 1),
               std::clamp(m_pos.y + v.y * step, 0.0f, screen.y - 1)};
        // Pushing against an edge changes nothing and so reports no move.
        if (p.x != m_pos.x || p.y != m_pos.y) out.moved = true;
        m_pos = p;
    }
    if (press != m_pressed && m_active) {
        m_pressed = press;
        out.pressChanged = true;
    }
    return out;
}

void InstallPadCursor(World& world, PadCursorSink sink, PadCursorDef def) {
    auto cursor = std::make_shared<PadCursor>(def);
    world.AddHook(Phase::Input, [cursor, sink, &world] {
        if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) || !sink.screen) return;
        Vec2 stick;
        bool press = false;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (!SDL_IsGameController(i)) continue;
            // Opened by the input module when it was connected; none yet: skip.
            SDL_GameController* gc = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
            if (!gc) continue;
            float x = SDL_GameControllerGetAxis(gc, SDL_CONTROLLER_AXIS_RIGHTX) / 32767.0f;
            float y = SDL_GameControllerGetAxis(gc, SDL_CONTROLLER_AXIS_RIGHTY) / 32767.0f;
            // The stick pushed furthest wins instead of being summed: (0.5, 0.1) beats (0.3, 0.2).
            if (std::fabs(x) + std::fabs(y) > std::fabs(stick.x) + std::fabs(stick.y)) stick = {x, y};
            press = press || SDL_GameControllerGetButton(gc, SDL_CONTROLLER_BUTTON_X) ||
                    SDL_GameControllerGetButton(gc, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
        }
        // Real time: the cursor is the player's hand, not gameplay.
        auto step = cursor->Update(stick, press, world.time().unscaledDeltaTime, sink.screen());
        // Move comes before press, so the button lands where the cursor now is.
        if (step.moved && sink.move) sink.move(cursor->position());
        if (step.pressChanged && sink.press) sink.press(cursor->position(), cursor->pressed());
    });
}

}  // namespace loo
