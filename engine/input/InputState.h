#pragma once
#include <algorithm>
// The input of one world: keys, mouse, touches and gamepads, as they stand in
// the current frame. Everything that arrives (SDL events from the window, or
// injections from the driver and tests) is queued and applied in arrival order
// at the start of the frame's input phase, so "went down this frame" holds for
// exactly one frame and every reader in that frame sees the same state.
//
// Screen positions are pixels with the origin at the bottom-left and y up
// (the convention of the camera and the GUI). Pointer ids: -1 is the mouse,
// 0 and up are fingers (each finger keeps its id while it touches).
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Vec.h"

union SDL_Event;

namespace loo {

class World;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// One pointer as the GUI's event system sees it: the mouse's left button or a finger.
struct PointerInput {
    int id = -1;
    Vec2 position;
    Vec2 delta;
    bool held = false;
    bool down = false;  // went down this frame
    bool up = false;    // went up this frame
};

// The gamepad's meanings (south button jumps, start pauses).
enum class PadButton { Jump, Pause };

enum MouseButton { kMouseLeft = 0, kMouseRight = 1, kMouseMiddle = 2 };

class InputState {
public:
    static constexpr int kMousePointer = -1;

    InputState();
    ~InputState();
    InputState(const InputState&) = delete;
    InputState& operator=(const InputState&) = delete;

    // The input of a world, made (and its Phase::Input hook installed) on first use.
    static InputState& For(World& w);
    static InputState* Find(const World& w);

    // Applies what arrived since the last frame. Runs once per frame number; the
    // hook calls it, and so does anything in the input phase that needs the
    // state first (the GUI's event system).
    void BeginFrame(uint64_t frame);

    // ---- what happened -------------------------------------------------------
    // Keys by SDL name ("Left", "A", "Space"; case does not matter; "LeftArrow"
    // style aliases are accepted). An unknown name is logged once and reads false.
    bool Key(std::string_view name) const;
    bool KeyDown(std::string_view name) const;
    bool KeyUp(std::string_view name) const;
    bool AnyKey() const { return !m_keys.empty(); }

    bool MouseButton(int b) const;
    bool MouseButtonDown(int b) const;
    bool MouseButtonUp(int b) const;
    Vec2 mousePosition() const { return m_mousePos; }
    bool mousePresent() const { return m_mousePresent; }
    // Wheel steps this frame (positive: away from the user).
    float mouseScroll() const { return m_scroll; }

    const std::vector<Touch>& touches() const { return m_touches; }
    const Touch* FindTouch(int fingerId) const;

    // The mouse's left button (once the mouse was used) and every finger.
    const std::vector<PointerInput>& pointers() const { return m_pointers; }
    // A full-screen overlay (an advert, the splash) takes the pointers for itself:
    // the GUI and the world under it see none while it is set.
    // Each overlay captures under its own key, so one cannot release another's.
    void SetPointersCaptured(const void* owner, bool on) {
        auto it = std::find(m_captors.begin(), m_captors.end(), owner);
        if (on && it == m_captors.end()) m_captors.push_back(owner);
        if (!on && it != m_captors.end()) m_captors.erase(it);
    }
    bool pointersCaptured() const { return !m_captors.empty(); }
    const PointerInput* FindPointer(int id) const;
    // The first finger, or else the mouse's left button.
    bool PrimaryHeld() const;
    Vec2 PrimaryPosition() const;

    // Gamepad: -1..1 from the d-pad (left/right) or else the left stick past a dead zone.
    float PadHorizontal() const;
    bool PadHeld(PadButton b) const;
    bool PadDown(PadButton b) const;
    bool PadUp(PadButton b) const;
    int padCount() const { return int(m_pads.size()); }

    // ---- feeding -------------------------------------------------------------
    // Everything the window receives that is input (others are ignored).
    void Feed(const SDL_Event& e);
    // The size touch coordinates and y-flipping refer to when an event carries no window.
    void SetScreenSize(Vec2 px) { m_screen = px; }
    Vec2 screenSize() const { return m_screen; }

    // Injections: the driver, tests and tools. Same path as real events.
    bool InjectKey(std::string_view name, bool down);  // false: unknown key name
    void InjectMouseMove(Vec2 pos);
    void InjectMouseButton(int button, bool down);
    void InjectScroll(float steps);
    void InjectTouchDown(int fingerId, Vec2 pos);
    void InjectTouchMove(int fingerId, Vec2 pos);
    void InjectTouchUp(int fingerId);
    void InjectPadButton(PadButton b, bool down, int pad = 0);
    void InjectPadAxis(float horizontal, int pad = 0);
    // Lets go of everything held (the window lost focus: no stuck keys).
    void ReleaseAll();

    // A finger id no finger is using (the driver's taps).
    int FreeFingerId() const;
    // Whether the finger will be down once what is queued is applied (the driver's checks).
    bool FingerDownAfterQueue(int fingerId) const;

    // A canonical key code for a name; 0 when unknown.
    static int32_t KeyCode(std::string_view name);

private:
    struct Event {
        enum Kind {
            KeyDown,
            KeyUp,
            MouseMove,
            MouseDown,
            MouseUp,
            Scroll,
            TouchDown,
            TouchMove,
            TouchUp,
            PadDown,
            PadUp,
            PadAxis,
            PadRemoved,
            Release,
        } kind = KeyDown;
        int32_t code = 0;  // key code, mouse button, finger id or pad id
        int value = 0;     // pad button
        Vec2 pos;
        float f = 0;
    };
    static Event Ev(Event::Kind k, int32_t code = 0, int value = 0, Vec2 pos = {}, float f = 0);
    struct Pad;
    void Push(Event e);
    void Apply(const Event& e);
    void RebuildPointers();
    Pad& PadFor(int32_t id);
    int FingerFor(int64_t sdlFinger, bool create);
    Vec2 WindowToScreen(uint32_t windowId, float x, float y) const;

    std::vector<Event> m_queue;
    uint64_t m_frame = 0;
    bool m_begun = false;

    std::set<int32_t> m_keys, m_keysDown, m_keysUp;
    mutable std::unordered_map<std::string, int32_t> m_nameCache;
    mutable std::set<std::string> m_unknownReported;

    uint8_t m_buttons = 0, m_buttonsDown = 0, m_buttonsUp = 0;
    Vec2 m_mousePos, m_prevMousePos;
    bool m_mousePresent = false;
    float m_scroll = 0, m_scrollPending = 0;

    std::vector<Touch> m_touches;
    std::set<int> m_fingersBegan;         // touched down this frame (may have lifted too)
    std::map<int64_t, int> m_sdlFingers;  // SDL finger id -> our finger id
    std::vector<PointerInput> m_pointers;
    std::vector<const void*> m_captors;

    std::vector<std::unique_ptr<Pad>> m_pads;
    bool m_padsOpened = false;

    Vec2 m_screen{1334, 750};
};

}  // namespace loo
