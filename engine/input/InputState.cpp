/*
 * Turns SDL events and injected input into per-frame state for one world. Feed and the Inject
 * calls translate into small Event records on a queue; BeginFrame clears last frame's edges,
 * applies the queue in order and then rebuilds the pointer list from the result. Readers therefore
 * see nothing new until BeginFrame has run for the frame. Opening a gamepad and numbering SDL
 * fingers are the exceptions: Feed does both at once. States are found through a global list of
 * slots, and each slot is kept alive by the hook it serves.
 */
#include "engine/input/InputState.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace loo {



InputState::Event InputState::Ev(Event::Kind k, int32_t code, int value, Vec2 pos, float f) {
    Event e{};
    e.kind = k;
    e.code = code;
    e.value = value;
    e.pos = pos;
    e.f = f;
    return e;
}

// Pad buttons beyond the two meanings: the d-pad's sides feed the axis.
namespace {
// The first two values must match PadButton's Jump and Pause, because PadHeld, PadDown, PadUp and
// InjectPadButton use int(PadButton) directly as an index into the Pad arrays.
enum PadSlot { kJump = 0, kPause = 1, kDpadLeft = 2, kDpadRight = 3, kSlots = 4 };
constexpr float kStickDeadZone = 0.25f;
}  // namespace

// One gamepad, keyed by SDL's joystick instance id or by the number given to an injection. The
// controller stays null for a pad known only through injected events, so check it before closing.
struct InputState::Pad {
    int32_t id = 0;
    SDL_GameController* controller = nullptr;
    float stick = 0;
    bool held[kSlots]{}, down[kSlots]{}, up[kSlots]{};
};

// ---- the per-world registry --------------------------------------------------

namespace {
struct Slot;
// Non-owning: a Slot adds itself when constructed and removes itself when destroyed, which keeps
// the list free of dangling pointers.
std::vector<Slot*> g_slots;

// Owned by the world's hook: the input lives exactly as long as the world's hooks.
struct Slot {
    const World* world;
    std::unique_ptr<InputState> state = std::make_unique<InputState>();
    explicit Slot(const World* w) : world(w) { g_slots.push_back(this); }
    ~Slot() { std::erase(g_slots, this); }
};
}  // namespace

// The hook's copy of the shared pointer keeps the slot alive after this returns. A state created
// in mid-frame reads as empty until its first BeginFrame.
InputState& InputState::For(World& w) {
    if (InputState* s = Find(w)) return *s;
    auto slot = std::make_shared<Slot>(&w);
    InputState* s = slot->state.get();
    w.AddHook(Phase::Input, [slot, &w] { slot->state->BeginFrame(w.time().frameCount); });
    return *s;
}

// Creates nothing: a world whose input was not asked for yet gives null. Worlds are matched by
// address.
InputState* InputState::Find(const World& w) {
    for (Slot* s : g_slots)
        if (s->world == &w) return s->state.get();
    return nullptr;
}

InputState::InputState() = default;

// Controllers are closed before the subsystem they belong to shuts down. The subsystem is quit
// only if this object's own init succeeded, to keep SDL's init count balanced.
InputState::~InputState() {
    for (auto& p : m_pads)
        if (p->controller) SDL_GameControllerClose(p->controller);
    if (m_padsOpened) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// ---- key names -----------------------------------------------------------------

int32_t InputState::KeyCode(std::string_view name) {
    // Aliases are compared in lower case, then swapped for SDL's own name: "LeftArrow" becomes
    // "leftarrow", matches, and is looked up as "Left". Names without an alias go to SDL as given.
    static const std::pair<const char*, const char*> kAliases[] = {
        {"leftarrow", "Left"}, {"rightarrow", "Right"}, {"uparrow", "Up"}, {"downarrow", "Down"},
        {"enter", "Return"},   {"esc", "Escape"},       {"spacebar", "Space"},
    };
    std::string s(name);
    std::string lower = s;
    // The cast matters: std::tolower is undefined for negative values, which a plain char can hold
    // for non-ASCII bytes.
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    for (auto& [alias, real] : kAliases)
        if (lower == alias) s = real;
    if (s.empty()) return 0;
    SDL_Keycode k = SDL_GetKeyFromName(s.c_str());
    return k == SDLK_UNKNOWN ? 0 : int32_t(k);
}

namespace {
// Misses are cached too, as 0, so an unknown name polled every frame costs one SDL lookup and one
// warning per InputState.
int32_t Lookup(std::string_view name, std::unordered_map<std::string, int32_t>& cache,
               std::set<std::string>& reported) {
    std::string key(name);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    int32_t code = InputState::KeyCode(name);
    cache.emplace(key, code);
    if (!code && reported.insert(key).second) Log::Warn("input: unknown key name \"{}\"", key);
    return code;
}
}  // namespace

// Code 0 means unknown, so it is rejected before the set is searched.
bool InputState::Key(std::string_view name) const {
    int32_t c = Lookup(name, m_nameCache, m_unknownReported);
    return c && m_keys.count(c);
}
bool InputState::KeyDown(std::string_view name) const {
    int32_t c = Lookup(name, m_nameCache, m_unknownReported);
    return c && m_keysDown.count(c);
}
bool InputState::KeyUp(std::string_view name) const {
    int32_t c = Lookup(name, m_nameCache, m_unknownReported);
    return c && m_keysUp.count(c);
}

// ---- mouse, touches, pointers ---------------------------------------------------

bool InputState::MouseButton(int b) const { return b >= 0 && b < 8 && (m_buttons >> b) & 1; }
// The masks are 8 bits wide, so the range check comes before the shift. Button 2 tests bit 0x04;
// button 8 or -1 reads false.
bool InputState::MouseButtonDown(int b) const { return b >= 0 && b < 8 && (m_buttonsDown >> b) & 1; }
bool InputState::MouseButtonUp(int b) const { return b >= 0 && b < 8 && (m_buttonsUp >> b) & 1; }

// The pointer leads into m_touches and holds only until the next BeginFrame edits that vector. A
// finger that lifted this frame is still found.
const Touch* InputState::FindTouch(int fingerId) const {
    for (auto& t : m_touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

// The result is good until the next BeginFrame rebuilds the list. Captures are not considered
// here, so a reader that must respect an overlay also asks pointersCaptured().
const PointerInput* InputState::FindPointer(int id) const {
    for (auto& p : m_pointers)
        if (p.id == id) return &p;
    return nullptr;
}

// RebuildPointers sorts fingers by id, so the first one found is the lowest: with pointers -1, 0
// and 2, finger 0 decides. In the frame it lifts this gives false, even if the mouse button is
// held.
bool InputState::PrimaryHeld() const {
    for (auto& p : m_pointers)
        if (p.id >= 0) return p.held;
    return MouseButton(kMouseLeft);
}

// Picks its pointer the same way as PrimaryHeld, so the two answers describe the same finger or
// mouse.
Vec2 InputState::PrimaryPosition() const {
    for (auto& p : m_pointers)
        if (p.id >= 0) return p.position;
    return m_mousePos;
}

// An id counts as taken if it is in the current touches, mapped to an SDL finger, or waiting in a
// queued TouchDown. With finger 0 touching and a down for 1 queued, the answer is 2. Nothing is
// reserved: until a down is queued, another call returns the same id.
int InputState::FreeFingerId() const {
    for (int id = 0;; ++id) {
        bool used = FindTouch(id) != nullptr;
        for (auto& [sdl, ours] : m_sdlFingers) used = used || ours == id;
        for (auto& e : m_queue)
            if (e.kind == Event::TouchDown && e.code == id) used = true;
        if (!used) return id;
    }
}

bool InputState::FingerDownAfterQueue(int fingerId) const {
    bool down = false;
    for (auto& t : m_touches)
        if (t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) down = true;
    // Replays the queue over the current state, so the last down or up wins. Codes are shared with
    // keys, buttons and pads, which is why the kind is checked as well as the number.
    for (auto& e : m_queue) {
        if (e.code != fingerId) continue;
        if (e.kind == Event::TouchDown) down = true;
        if (e.kind == Event::TouchUp) down = false;
    }
    return down;
}

// ---- gamepad ---------------------------------------------------------------------

float InputState::PadHorizontal() const {
    // The d-pad of any pad beats every stick. Left and right held together cancel to 0 and let the
    // search go on.
    for (auto& p : m_pads) {
        float d = (p->held[kDpadRight] ? 1.0f : 0.0f) - (p->held[kDpadLeft] ? 1.0f : 0.0f);
        if (d != 0) return d;
    }
    // The stick is not rescaled past the dead zone: 0.25 gives 0 while 0.3 gives 0.3. The clamp
    // trims SDL's lowest value, -32768 / 32767, which falls just below -1.
    for (auto& p : m_pads)
        if (std::fabs(p->stick) > kStickDeadZone) return std::clamp(p->stick, -1.0f, 1.0f);
    return 0;
}
bool InputState::PadHeld(PadButton b) const {
    for (auto& p : m_pads)
        if (p->held[int(b)]) return true;
    return false;
}
bool InputState::PadDown(PadButton b) const {
    for (auto& p : m_pads)
        if (p->down[int(b)]) return true;
    return false;
}
bool InputState::PadUp(PadButton b) const {
    for (auto& p : m_pads)
        if (p->up[int(b)]) return true;
    return false;
}

// Finds or creates, so an event for an unknown id adds a pad. Pads are held by pointer, so the
// reference survives growth of m_pads and ends when the pad is removed.
InputState::Pad& InputState::PadFor(int32_t id) {
    for (auto& p : m_pads)
        if (p->id == id) return *p;
    m_pads.push_back(std::make_unique<Pad>());
    m_pads.back()->id = id;
    return *m_pads.back();
}

// ---- feeding ---------------------------------------------------------------------

void InputState::Push(Event e) { m_queue.push_back(e); }

// Resolves the name without the cache or the warning. On false nothing was queued; on true the key
// changes at the next BeginFrame.
bool InputState::InjectKey(std::string_view name, bool down) {
    int32_t c = KeyCode(name);
    if (!c) return false;
    Push(Ev(down ? Event::KeyDown : Event::KeyUp, c));
    return true;
}
void InputState::InjectMouseMove(Vec2 pos) { Push(Ev(Event::MouseMove, 0, 0, pos)); }
void InputState::InjectMouseButton(int button, bool down) {
    // Other numbers are dropped here because Apply shifts a bit by this value into an 8-bit mask.
    if (button < 0 || button >= 8) return;
    Push(Ev(down ? Event::MouseDown : Event::MouseUp, button));
}
void InputState::InjectScroll(float steps) { Push(Ev(Event::Scroll, 0, 0, {}, steps)); }
// The id is used as given. Take it from FreeFingerId() to keep clear of real fingers.
void InputState::InjectTouchDown(int fingerId, Vec2 pos) { Push(Ev(Event::TouchDown, fingerId, 0, pos)); }
void InputState::InjectTouchMove(int fingerId, Vec2 pos) { Push(Ev(Event::TouchMove, fingerId, 0, pos)); }
void InputState::InjectTouchUp(int fingerId) { Push(Ev(Event::TouchUp, fingerId)); }
void InputState::InjectPadButton(PadButton b, bool down, int pad) {
    Push(Ev(down ? Event::PadDown : Event::PadUp, pad, int(b)));
}
void InputState::InjectPadAxis(float horizontal, int pad) { Push(Ev(Event::PadAxis, pad, 0, {}, horizontal)); }
// Queued like any event, so presses that arrived earlier are applied first and then let go: such a
// key reports both down and up in that frame.
void InputState::ReleaseAll() { Push(Ev(Event::Release)); }

// Converts SDL's window points, y down, to pixels with y up. In an 800x600 window with 1600x1200
// pixels, (100, 50) scales by 2 and becomes (200, 1100). With no usable window, m_screen supplies
// the height and no scaling is done.
Vec2 InputState::WindowToScreen(uint32_t windowId, float x, float y) const {
    if (windowId && SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
            int ww = 0, wh = 0, pw = 0, ph = 0;
            SDL_GetWindowSize(w, &ww, &wh);
            SDL_Renderer* r = SDL_GetRenderer(w);
            // The renderer's output size is preferred; the window's pixel size stands in if there
            // is no renderer or the query fails.
            if (!r || SDL_GetRendererOutputSize(r, &pw, &ph) != 0) SDL_GetWindowSizeInPixels(w, &pw, &ph);
            if (ww > 0 && wh > 0 && pw > 0 && ph > 0) {
                float sx = float(pw) / float(ww), sy = float(ph) / float(wh);
                return {x * sx, float(ph) - y * sy};
            }
        }
    }
    return {x, m_screen.y - y};
}

// Gives a real finger a small id that lasts until it lifts. Without create, an unmapped finger
// yields -1, which tells Feed to drop a motion or lift whose start it did not see.
int InputState::FingerFor(int64_t sdlFinger, bool create) {
    auto it = m_sdlFingers.find(sdlFinger);
    if (it != m_sdlFingers.end()) return it->second;
    if (!create) return -1;
    int id = FreeFingerId();
    m_sdlFingers[sdlFinger] = id;
    return id;
}

void InputState::Feed(const SDL_Event& e) {
    // If the init fails, m_padsOpened stays false and the next event tries again.
    if (!m_padsOpened && !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        // The window is up: start watching for gamepads (they announce themselves as added).
        m_padsOpened = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    }
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is not a new press, so it is not queued.
            if (e.key.repeat) return;
            Push(Ev(e.type == SDL_KEYDOWN ? Event::KeyDown : Event::KeyUp, int32_t(e.key.keysym.sym)));
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // echo of a finger
            Push(Ev(Event::MouseMove, 0, 0, WindowToScreen(e.motion.windowID, float(e.motion.x), float(e.motion.y))));
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            // SDL counts left 1, middle 2, right 3, while ours are 0, 2 and 1, so the number can't
            // be copied over. Extra buttons are ignored.
            int b = e.button.button == SDL_BUTTON_LEFT    ? kMouseLeft
                    : e.button.button == SDL_BUTTON_RIGHT ? kMouseRight
                    : e.button.button == SDL_BUTTON_MIDDLE ? kMouseMiddle
                                                          : -1;
            if (b < 0) return;
            // The move goes first so that the press or release is applied at the spot of the
            // click, even if no motion event came before it.
            Push(Ev(Event::MouseMove, 0, 0, WindowToScreen(e.button.windowID, float(e.button.x), float(e.button.y))));
            Push(Ev(e.type == SDL_MOUSEBUTTONDOWN ? Event::MouseDown : Event::MouseUp, b));
            return;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            // A flipped wheel reports the opposite sign; negating it keeps positive as away from
            // the user.
            Push(Ev(Event::Scroll, 0, 0, {},
                  float(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y)));
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // echo of the mouse
            Vec2 px = WindowToScreen(e.tfinger.windowID, 0, 0);  // (0, height)
            // Only px.y is of use here: it is the height in pixels. This size serves as the
            // fallback until the window's own is known.
            Vec2 size{m_screen.x, px.y};
            if (e.tfinger.windowID && SDL_WasInit(SDL_INIT_VIDEO))
                if (SDL_Window* w = SDL_GetWindowFromID(e.tfinger.windowID)) {
                    int pw = 0, ph = 0;
                    SDL_Renderer* r = SDL_GetRenderer(w);
                    if (!r || SDL_GetRendererOutputSize(r, &pw, &ph) != 0) SDL_GetWindowSizeInPixels(w, &pw, &ph);
                    if (pw > 0 && ph > 0) size = {float(pw), float(ph)};
                }
            // SDL gives fingers as fractions of the window, y down. At 1334x750, (0.25, 0.25)
            // becomes (333.5, 562.5).
            Vec2 pos{e.tfinger.x * size.x, (1 - e.tfinger.y) * size.y};
            int64_t key = int64_t(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                Push(Ev(Event::TouchDown, FingerFor(key, true), 0, pos));
            } else {
                int id = FingerFor(key, false);
                if (id < 0) return;
                if (e.type == SDL_FINGERMOTION) {
                    Push(Ev(Event::TouchMove, id, 0, pos));
                } else {
                    // TouchUp carries no position, so a move brings the finger to where it lifted
                    // first. The id stays taken through the queue or m_touches after the mapping
                    // is erased, so a new finger in the same frame gets another one.
                    Push(Ev(Event::TouchMove, id, 0, pos));
                    Push(Ev(Event::TouchUp, id));
                    m_sdlFingers.erase(key);
                }
            }
            return;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            SDL_GameController* gc = SDL_GameControllerOpen(e.cdevice.which);
            if (!gc) {
                Log::Warn("input: gamepad {} could not be opened: {}", e.cdevice.which, SDL_GetError());
                return;
            }
            // In this event "which" is a device index, whereas removal, button and axis events
            // carry the instance id. Pads must be keyed by the latter for those events to find
            // them.
            int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
            Pad& p = PadFor(id);
            if (p.controller && p.controller != gc) SDL_GameControllerClose(p.controller);
            p.controller = gc;
            Log::Info("input: gamepad connected: {}", SDL_GameControllerName(gc) ? SDL_GameControllerName(gc) : "?");
            return;
        }
        case SDL_CONTROLLERDEVICEREMOVED:
            // Removal waits in the queue behind the pad's earlier events; removing it at once
            // would let those events create the pad again through PadFor.
            Push(Ev(Event::PadRemoved, int32_t(e.cdevice.which)));
            return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            int slot = e.cbutton.button == SDL_CONTROLLER_BUTTON_A            ? kJump
                       : e.cbutton.button == SDL_CONTROLLER_BUTTON_START      ? kPause
                       : e.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_LEFT  ? kDpadLeft
                       : e.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_RIGHT ? kDpadRight
                                                                              : -1;
            if (slot < 0) return;
            Push(Ev(e.type == SDL_CONTROLLERBUTTONDOWN ? Event::PadDown : Event::PadUp, int32_t(e.cbutton.which), slot));
            return;
        }
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX) return;
            Push(Ev(Event::PadAxis, int32_t(e.caxis.which), 0, {}, float(e.caxis.value) / 32767.0f));
            return;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
            return;
        default:
            return;
    }
}

// ---- the frame ---------------------------------------------------------------------

void InputState::BeginFrame(uint64_t frame) {
    // A repeat call in the same frame must not clear the edges or take in late events, which wait
    // for the next frame. m_begun lets frame 0 through, as m_frame also starts at 0.
    if (m_begun && frame == m_frame) return;
    m_begun = true;
    m_frame = frame;

    m_keysDown.clear();
    m_keysUp.clear();
    m_buttonsDown = m_buttonsUp = 0;
    // Saved before the queue is applied, so the pointer delta spans all of this frame's moves.
    m_prevMousePos = m_mousePos;
    m_scroll = 0;
    // A lifted touch stays readable for the one frame in which it ended, and goes here.
    std::erase_if(m_touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : m_touches) {
        t.deltaPosition = {};
        t.phase = TouchPhase::Stationary;
    }
    m_fingersBegan.clear();
    for (auto& p : m_pads)
        for (int i = 0; i < kSlots; ++i) p->down[i] = p->up[i] = false;

    // Taken out whole, leaving m_queue empty for whatever arrives next; clear() is needed because
    // a moved-from vector has no guaranteed content.
    auto queue = std::move(m_queue);
    m_queue.clear();
    for (auto& e : queue) Apply(e);
    // Must come last, since it reads the buttons, touches and edges that Apply has just set.
    RebuildPointers();
}

void InputState::Apply(const Event& e) {
    switch (e.kind) {
        case Event::KeyDown:
            // An edge is recorded only if the key was not already held, so a duplicate down is
            // harmless. Down and up within one frame set both edges while Key() reads false.
            if (m_keys.insert(e.code).second) m_keysDown.insert(e.code);
            break;
        case Event::KeyUp:
            if (m_keys.erase(e.code)) m_keysUp.insert(e.code);
            break;
        case Event::MouseMove:
            m_mousePos = e.pos;
            // The first mouse event has no earlier position, so the previous one is set equal and
            // the delta starts at zero instead of a jump.
            if (!m_mousePresent) m_prevMousePos = e.pos;
            m_mousePresent = true;
            break;
        case Event::MouseDown: {
            uint8_t bit = uint8_t(1u << e.code);
            if (!(m_buttons & bit)) m_buttonsDown |= bit;
            m_buttons |= bit;
            if (!m_mousePresent) m_prevMousePos = m_mousePos;
            m_mousePresent = true;
            break;
        }
        case Event::MouseUp: {
            uint8_t bit = uint8_t(1u << e.code);
            if (m_buttons & bit) m_buttonsUp |= bit;
            m_buttons &= uint8_t(~bit);
            break;
        }
        case Event::Scroll:
            m_scroll += e.f;
            break;
        case Event::TouchDown:
        case Event::TouchMove: {
            // Ended entries are skipped, so a finger id that lifts and lands again in one frame
            // starts a new touch. A second TouchDown for a finger still down acts as a move.
            Touch* t = nullptr;
            for (auto& x : m_touches)
                if (x.fingerId == e.code && x.phase != TouchPhase::Ended) t = &x;
            if (!t) {
                if (e.kind == Event::TouchMove) break;
                m_touches.push_back({e.code, e.pos, {}, TouchPhase::Began});
                m_fingersBegan.insert(e.code);
                break;
            }
            // Deltas add up and need the old position, so they come before the assignment: x going
            // 10, 12, 15 gives 5.
            t->deltaPosition += e.pos - t->position;
            t->position = e.pos;
            // Began is left alone, so a finger that lands and moves in one frame still shows as
            // new.
            if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
            break;
        }
        case Event::TouchUp:
            for (auto& t : m_touches)
                if (t.fingerId == e.code && t.phase != TouchPhase::Ended) t.phase = TouchPhase::Ended;
            break;
        case Event::PadDown:
        case Event::PadUp: {
            Pad& p = PadFor(e.code);
            bool down = e.kind == Event::PadDown;
            // Edges compare with the old held value, so both tests must precede its update.
            if (down && !p.held[e.value]) p.down[e.value] = true;
            if (!down && p.held[e.value]) p.up[e.value] = true;
            p.held[e.value] = down;
            break;
        }
        case Event::PadAxis:
            PadFor(e.code).stick = e.f;
            break;
        case Event::PadRemoved:
            for (auto it = m_pads.begin(); it != m_pads.end(); ++it)
                if ((*it)->id == e.code) {
                    // Pad has no destructor that closes the controller, so this is done by hand
                    // before the erase. The break then leaves the loop, as the iterator is no
                    // longer valid.
                    if ((*it)->controller) SDL_GameControllerClose((*it)->controller);
                    Log::Info("input: gamepad disconnected");
                    m_pads.erase(it);
                    break;
                }
            break;
        case Event::Release:
            // Up edges are taken from what is held, so they must be recorded before the held sets
            // are cleared.
            for (int32_t k : m_keys) m_keysUp.insert(k);
            m_keys.clear();
            m_buttonsUp |= m_buttons;
            m_buttons = 0;
            for (auto& p : m_pads)
                for (int i = 0; i < kSlots; ++i) {
                    if (p->held[i]) p->up[i] = true;
                    p->held[i] = false;
                }
            break;
    }
}

void InputState::RebuildPointers() {
    m_pointers.clear();
    if (m_mousePresent) {
        PointerInput m;
        m.id = kMousePointer;
        m.position = m_mousePos;
        m.delta = m_mousePos - m_prevMousePos;
        m.held = MouseButton(kMouseLeft);
        m.down = MouseButtonDown(kMouseLeft);
        m.up = MouseButtonUp(kMouseLeft);
        m_pointers.push_back(m);
    }
    // Sorting pointers leaves m_touches in its own order, which GetTouch's index relies on, and
    // gives PrimaryHeld the lowest finger first.
    std::vector<const Touch*> sorted;
    for (auto& t : m_touches) sorted.push_back(&t);
    std::sort(sorted.begin(), sorted.end(), [](const Touch* a, const Touch* b) { return a->fingerId < b->fingerId; });
    for (const Touch* t : sorted) {
        PointerInput p;
        p.id = t->fingerId;
        p.position = t->position;
        p.delta = t->deltaPosition;
        // A finger that touched and lifted within one frame still presses once.
        bool began = m_fingersBegan.count(t->fingerId) > 0;
        // By now the phase of a quick tap is Ended, which hides that it began; m_fingersBegan
        // still knows, so both down and up come out true.
        bool ended = t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled;
        p.held = !ended;
        p.down = began;
        p.up = ended;
        m_pointers.push_back(p);
    }
}

}  // namespace loo
