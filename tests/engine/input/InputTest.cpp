/*
 * Keys, mouse buttons, fingers and gamepads are fed into a world's InputState, by name or as SDL
 * events, and read back through the static Input calls or the pointer list. Fed events wait until
 * World::Frame runs its input phase, so the order is feed, run a frame, then query. Down and up
 * edges hold for that one frame, while held lasts until the release. The Input calls take no
 * world, so the tests keep just one alive at a time.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "tests/support/TestWorld.h"

namespace loo {
namespace {

// One key's state as seen in a single frame. The flags are independent: after a quick tap both
// edges are set while held is false.
struct Edges {
    bool held, down, up;
};

Edges KeyEdges(const char* name) { return {Input::GetKey(name), Input::GetKeyDown(name), Input::GetKeyUp(name)}; }

// Follows one key through five frames: held and down, held, held again despite a repeated down,
// up, then nothing.
TEST(Input, KeyEdgesLastExactlyOneFrame) {
    World w;
    InputState& in = InputState::For(w);
    in.InjectKey("Left", true);
    EXPECT_FALSE(Input::GetKey("Left")) << "nothing applies before the frame's input phase";
    w.Frame(1 / 30.0f);
    Edges e = KeyEdges("Left");
    EXPECT_TRUE(e.held && e.down && !e.up);
    w.Frame(1 / 30.0f);
    e = KeyEdges("left");  // names are case-insensitive
    EXPECT_TRUE(e.held && !e.down && !e.up);
    // A second "down" while held is no new press.
    in.InjectKey("Left", true);
    w.Frame(1 / 30.0f);
    EXPECT_FALSE(Input::GetKeyDown("Left"));
    in.InjectKey("Left", false);
    w.Frame(1 / 30.0f);
    e = KeyEdges("Left");
    EXPECT_TRUE(!e.held && !e.down && e.up);
    w.Frame(1 / 30.0f);
    e = KeyEdges("Left");
    EXPECT_TRUE(!e.held && !e.down && !e.up);
}

// Held is the state at the end of the frame, but the edges remember what happened during it.
// Otherwise a tap shorter than a frame would be lost.
TEST(Input, TapWithinOneFrameGivesBothEdges) {
    World w;
    InputState& in = InputState::For(w);
    in.InjectKey("Space", true);
    in.InjectKey("Space", false);
    w.Frame(1 / 30.0f);
    Edges e = KeyEdges("Space");
    EXPECT_TRUE(!e.held && e.down && e.up);
}

// The frame count tells BeginFrame that this frame is already done. Running it twice would
// otherwise wipe the down edge before anyone had read it.
TEST(Input, EdgesAreFinalisedOncePerFrameWhoeverAsksFirst) {
    World w;
    InputState& in = InputState::For(w);
    in.InjectKey("A", true);
    w.Frame(1 / 30.0f);
    // Another subsystem in the same frame calling BeginFrame again changes nothing.
    in.BeginFrame(w.time().frameCount);
    EXPECT_TRUE(Input::GetKeyDown("A"));
}

TEST(Input, KeyNamesAndAliases) {
    struct Case {
        const char* a;
        const char* b;
    } cases[] = {{"Left", "LeftArrow"}, {"Up", "uparrow"}, {"A", "a"}, {"Space", "space"}, {"Return", "Enter"}};
    for (auto& c : cases) {
        // 0 is the code for an unknown name, so without this check two unknown names would pass as
        // equal below.
        EXPECT_NE(InputState::KeyCode(c.a), 0) << c.a;
        EXPECT_EQ(InputState::KeyCode(c.a), InputState::KeyCode(c.b)) << c.a << " vs " << c.b;
    }
    EXPECT_EQ(InputState::KeyCode("NoSuchKey"), 0);
    World w;
    LogCapture log;
    EXPECT_FALSE(InputState::For(w).InjectKey("NoSuchKey", true));
    EXPECT_FALSE(Input::GetKey("NoSuchKey"));
    EXPECT_FALSE(Input::GetKey("NoSuchKey"));
    int reports = 0;
    // The KeyCode lookup ran before the capture began, so the one line has to come from the three
    // uses after it: one InjectKey and two GetKey calls.
    for (auto& l : log.Lines()) reports += l.find("NoSuchKey") != std::string::npos;
    EXPECT_EQ(reports, 1) << "an unknown name is reported once";
}

// The event starts zeroed, so fields not set here read as 0. A non-zero repeat marks a key down
// that the system sent because the key is still held.
SDL_Event KeyEvent(SDL_Keycode k, bool down, int repeat = 0) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    e.key.repeat = uint8_t(repeat);
    return e;
}

TEST(Input, SdlEventsFeedTheSameState) {
    World w;
    InputState& in = InputState::For(w);
    // The height is needed to turn SDL's y round: 750 - 50 gives the 700 expected below.
    in.SetScreenSize({1334, 750});
    in.Feed(KeyEvent(SDLK_d, true));
    in.Feed(KeyEvent(SDLK_d, true, 1));  // auto-repeat is not a press
    SDL_Event m{};
    m.type = SDL_MOUSEBUTTONDOWN;
    m.button.button = SDL_BUTTON_RIGHT;
    m.button.x = 100;
    m.button.y = 50;  // SDL is y down
    in.Feed(m);
    w.Frame(1 / 30.0f);
    EXPECT_TRUE(Input::GetKeyDown("D"));
    EXPECT_TRUE(Input::GetMouseButtonDown(kMouseRight));
    EXPECT_FALSE(Input::GetMouseButton(kMouseLeft));
    EXPECT_EQ(Input::mousePosition(), Vec2(100, 700)) << "screen positions are y up";
    w.Frame(1 / 30.0f);
    EXPECT_FALSE(Input::GetKeyDown("D"));
    EXPECT_TRUE(Input::GetKey("D"));

    // Losing focus lets go of everything, so no key sticks.
    SDL_Event f{};
    f.type = SDL_WINDOWEVENT;
    f.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No key up or button up event is fed, so the release must come from the focus loss itself. It
    // still shows as a normal up edge, so code waiting for one is not left hanging.
    in.Feed(f);
    w.Frame(1 / 30.0f);
    EXPECT_FALSE(Input::GetKey("D"));
    EXPECT_TRUE(Input::GetKeyUp("D"));
    EXPECT_TRUE(Input::GetMouseButtonUp(kMouseRight));
}

// SDL gives finger positions as fractions of the window and arbitrary finger ids. Here they become
// y-up pixels and small pointer ids handed out from 0, so fingers 77 and 78 are pointers 0 and 1.
TEST(Input, FingersAreSeparatePointers) {
    World w;
    InputState& in = InputState::For(w);
    in.SetScreenSize({1000, 500});
    SDL_Event a{};
    a.type = SDL_FINGERDOWN;
    a.tfinger.touchId = 1;
    a.tfinger.fingerId = 77;
    a.tfinger.x = 0.1f;
    a.tfinger.y = 0.2f;
    SDL_Event b = a;
    b.tfinger.fingerId = 78;
    b.tfinger.x = 0.9f;
    in.Feed(a);
    in.Feed(b);
    w.Frame(1 / 30.0f);
    ASSERT_EQ(in.pointers().size(), 2u);
    EXPECT_EQ(in.pointers()[0].id, 0);
    EXPECT_EQ(in.pointers()[1].id, 1);
    EXPECT_TRUE(in.pointers()[0].down && in.pointers()[1].down);
    // 0.1 * 1000 is 100, and (1 - 0.2) * 500 is 400.
    EXPECT_EQ(in.pointers()[0].position, Vec2(100, 400));
    EXPECT_EQ(Input::touchCount(), 2);

    // The first finger lifts; the second stays held with its id.
    SDL_Event up = a;
    up.type = SDL_FINGERUP;
    in.Feed(up);
    SDL_Event mv = b;
    mv.type = SDL_FINGERMOTION;
    mv.tfinger.x = 0.8f;
    in.Feed(mv);
    w.Frame(1 / 30.0f);
    const PointerInput* p0 = in.FindPointer(0);
    const PointerInput* p1 = in.FindPointer(1);
    ASSERT_TRUE(p0 && p1);
    // The lifted finger stays listed for this one frame so that its up edge can be read.
    EXPECT_TRUE(p0->up && !p0->held);
    EXPECT_TRUE(p1->held && !p1->down);
    // From 0.9 to 0.8 of a 1000 pixel wide screen.
    EXPECT_FLOAT_EQ(p1->delta.x, -100);
    EXPECT_EQ(in.FindTouch(1)->phase, TouchPhase::Moved);
    w.Frame(1 / 30.0f);
    EXPECT_EQ(in.FindPointer(0), nullptr) << "a lifted finger is gone the frame after";
    // A new finger gets the free id again.
    in.Feed(a);
    w.Frame(1 / 30.0f);
    ASSERT_NE(in.FindPointer(0), nullptr);
    EXPECT_TRUE(in.FindPointer(0)->down);
}

// Like the quick key tap: the pointer has to stay in the list for one frame although the finger is
// already gone, or the touch would never be seen.
TEST(Input, QuickTouchStillPressesOnce) {
    World w;
    InputState& in = InputState::For(w);
    in.InjectTouchDown(3, {10, 10});
    in.InjectTouchUp(3);
    w.Frame(1 / 30.0f);
    const PointerInput* p = in.FindPointer(3);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->down && p->up && !p->held);
}

// SDL can also report a touch as a mouse event marked with SDL_TOUCH_MOUSEID. Accepting both would
// press twice for one finger.
TEST(Input, MouseEchoOfTouchIsIgnored) {
    World w;
    InputState& in = InputState::For(w);
    SDL_Event m{};
    m.type = SDL_MOUSEBUTTONDOWN;
    m.button.which = SDL_TOUCH_MOUSEID;
    m.button.button = SDL_BUTTON_LEFT;
    in.Feed(m);
    w.Frame(1 / 30.0f);
    EXPECT_FALSE(Input::GetMouseButton(kMouseLeft));
    EXPECT_TRUE(in.pointers().empty()) << "an unused mouse is no pointer";
}

TEST(Input, GamepadAxisAndButtons) {
    World w;
    InputState& in = InputState::For(w);
    // SDL_Event is a union, so the fields written have to be those that belong to the event type.
    auto controller = [&](Uint32 type, int which, int code, int value = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_CONTROLLERAXISMOTION) {
            e.caxis.which = which;
            e.caxis.axis = uint8_t(code);
            e.caxis.value = int16_t(value);
        } else if (type == SDL_CONTROLLERDEVICEREMOVED) {
            e.cdevice.which = which;
        } else {
            e.cbutton.which = which;
            e.cbutton.button = uint8_t(code);
        }
        in.Feed(e);
    };
    // The stick inside the dead zone reads 0; past it, its value.
    controller(SDL_CONTROLLERAXISMOTION, 5, SDL_CONTROLLER_AXIS_LEFTX, 5000);
    w.Frame(1 / 30.0f);
    EXPECT_EQ(Input::GamepadHorizontal(), 0);
    controller(SDL_CONTROLLERAXISMOTION, 5, SDL_CONTROLLER_AXIS_LEFTX, -32767);
    w.Frame(1 / 30.0f);
    EXPECT_FLOAT_EQ(Input::GamepadHorizontal(), -1);
    // The d-pad wins over the stick.
    controller(SDL_CONTROLLERBUTTONDOWN, 5, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    controller(SDL_CONTROLLERBUTTONDOWN, 5, SDL_CONTROLLER_BUTTON_A);
    w.Frame(1 / 30.0f);
    EXPECT_FLOAT_EQ(Input::GamepadHorizontal(), 1);
    EXPECT_TRUE(Input::GetPadButtonDown(PadButton::Jump));
    EXPECT_FALSE(Input::GetPadButton(PadButton::Pause));
    w.Frame(1 / 30.0f);
    EXPECT_FALSE(Input::GetPadButtonDown(PadButton::Jump));
    EXPECT_TRUE(Input::GetPadButton(PadButton::Jump));
    // Unplugged: its state is gone, nothing stays held.
    controller(SDL_CONTROLLERDEVICEREMOVED, 5, 0);
    w.Frame(1 / 30.0f);
    EXPECT_EQ(Input::GamepadHorizontal(), 0);
    EXPECT_FALSE(Input::GetPadButton(PadButton::Jump));
    EXPECT_EQ(in.padCount(), 0);
}

TEST(Input, VirtualGamepadHotPlug) {
    // A real SDL device path: a virtual controller attached and removed.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << SDL_GetError();
    World w;
    InputState& in = InputState::For(w);
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    // The order matters: SDL turns the virtual device's state into events during the update, the
    // poll hands them to the input state, and only the frame makes them visible to queries.
    auto pump = [&] {
        SDL_GameControllerUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) in.Feed(e);
        w.Frame(1 / 30.0f);
    };
    pump();
    // Nothing has been opened by the test yet, so feeding SDL's device events is enough to
    // register the pad.
    ASSERT_EQ(in.padCount(), 1);
    // This handle is only for setting the virtual button; it is closed again before the device is
    // detached.
    SDL_Joystick* js = SDL_JoystickOpen(index);
    ASSERT_NE(js, nullptr);
    SDL_JoystickSetVirtualButton(js, SDL_CONTROLLER_BUTTON_START, 1);
    pump();
    EXPECT_TRUE(Input::GetPadButtonDown(PadButton::Pause));
    SDL_JoystickClose(js);
    SDL_JoystickDetachVirtual(index);
    // Detaching queues the removal event, and the pad count drops once it has been fed.
    pump();
    EXPECT_EQ(in.padCount(), 0);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

TEST(Input, EachWorldHasItsOwnInput) {
    auto a = std::make_unique<World>();
    InputState::For(*a).InjectKey("W", true);
    a->Frame(1 / 30.0f);
    EXPECT_TRUE(Input::GetKey("W"));
    // The first world goes away with W still held, so any state shared between worlds would show
    // up in the second.
    a.reset();
    World b;
    // Unlike For, Find does not create the state, so the query below also shows that Input copes
    // with a world that has none.
    EXPECT_EQ(InputState::Find(b), nullptr);
    EXPECT_FALSE(Input::GetKey("W"));
}

}  // namespace
}  // namespace loo
