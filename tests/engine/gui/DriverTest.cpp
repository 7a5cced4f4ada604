/*
 * Sends JSON commands to the Driver and checks both its answers and what they do to the scene. The
 * press, key and mouse commands are followed by a wait command that runs the frame in which they
 * are seen, while tap, tap_world and drag are complete when they return. An answer carries "ok",
 * plus "error" text on refusal or "value" for a query. The refusal tests look for a fragment of
 * the error, so the messages must keep those words.
 */
#include <gtest/gtest.h>

#include "engine/app/Driver.h"
#include "engine/gui/Button.h"
#include "engine/gui/DragHandle.h"
#include "engine/gui/Text.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "tests/engine/gui/GuiFixture.h"

namespace loo::test {
namespace {

using nlohmann::json;

struct DriverScene : GuiScene {
    Driver driver{world};
    Button* jump = nullptr;
    Button* right = nullptr;
    int jumps = 0;
    DriverScene() {
        jump = Box("Jump", {300, -200}, {120, 120})->AddComponent<Button>();
        right = Box("Right", {-300, -200}, {120, 120})->AddComponent<Button>();
        // The listener holds `this`, so the scene has to stay at one address for as long as the
        // button can be clicked.
        jump->onClick.AddListener(nullptr, "count", [this] { ++jumps; });
        Frame();
    }
    json Do(const std::string& line) { return driver.Handle(line); }
    // Expects a refusal and returns its text. If the answer has no "error" the result is empty, so
    // a caller's search for a fragment fails as well.
    std::string Error(const std::string& line) {
        json a = Do(line);
        EXPECT_FALSE(a["ok"].get<bool>()) << line << " -> " << a.dump();
        return a.value("error", "");
    }
    void Ok(const std::string& line) {
        json a = Do(line);
        EXPECT_TRUE(a["ok"].get<bool>()) << line << " -> " << a.dump();
    }
};

// A command without "pointer" uses pointer 0, so Right is held by 0 and Jump by 1. Releasing 1
// clicks Jump and leaves Right held. Pressing a pointer that is down, or releasing one that is
// not, is refused.
TEST(GuiDriver, PressHoldsEachPointerOnItsElement) {
    DriverScene s;
    s.Ok(R"({"do":"press","path":"Canvas/Right","down":true})");
    s.Ok(R"({"do":"press","path":"Canvas/Jump","down":true,"pointer":1})");
    s.Ok(R"({"do":"wait","frames":1})");
    EXPECT_TRUE(s.right->isPressed());
    EXPECT_TRUE(s.jump->isPressed());
    s.Ok(R"({"do":"press","path":"Canvas/Jump","down":false,"pointer":1})");
    s.Ok(R"({"do":"wait","frames":1})");
    EXPECT_EQ(s.jumps, 1);
    EXPECT_TRUE(s.right->isPressed());
    EXPECT_NE(s.Error(R"({"do":"press","path":"Canvas/Right","down":true})").find("pointer 0 is already down"),
              std::string::npos);
    EXPECT_NE(s.Error(R"({"do":"press","path":"Canvas/Jump","down":false,"pointer":1})").find("is not down"),
              std::string::npos);
}

TEST(GuiDriver, TapClicksWithinTheCommand) {
    DriverScene s;
    s.Ok(R"({"do":"tap","path":"Canvas/Jump"})");
    EXPECT_EQ(s.jumps, 1);
    EXPECT_FALSE(s.jump->isPressed());
}

TEST(GuiDriver, RefusesWhatAPlayerCouldNotPress) {
    DriverScene s;
    // Added last and larger than the screen, so it is drawn over both buttons and catches the
    // pointer first.
    GameObject* cover = s.Box("Dim", {0, 0}, {2000, 2000});
    s.Frame();
    std::string e = s.Error(R"({"do":"tap","path":"Canvas/Jump"})");
    EXPECT_NE(e.find("covered by Canvas/Dim"), std::string::npos) << e;
    EXPECT_EQ(s.jumps, 0);
    // The cover has to go before Jump is switched off, so that nothing but Jump's own state can be
    // the reason for the next refusal.
    cover->SetActive(false);
    s.jump->gameObject()->SetActive(false);
    EXPECT_NE(s.Error(R"({"do":"tap","path":"Canvas/Jump"})").find("not active"), std::string::npos);
    s.world.CreateObject("Plain");
    EXPECT_NE(s.Error(R"({"do":"press","path":"Plain","down":true})").find("not a GUI element"), std::string::npos);
    EXPECT_NE(s.Error(R"({"do":"press","path":"Canvas/Nope","down":true})").find("Nope"), std::string::npos);
    EXPECT_NE(s.Error(R"({"do":"key","key":"Hyper","down":true})").find("unknown key name"), std::string::npos);
    EXPECT_NE(s.Error(R"({"do":"mouse","button":"side","down":true})").find("button"), std::string::npos);
    EXPECT_NE(s.Error(R"({"do":"drag","to":[1,2]})").find("path"), std::string::npos);
}

// GetKeyDown is true just for the frame in which the key goes down; GetKey stays true while it is
// held, which is why one more frame separates the two pairs of checks.
TEST(GuiDriver, KeysAndMouse) {
    DriverScene s;
    s.Ok(R"({"do":"key","key":"Space","down":true})");
    s.Ok(R"({"do":"wait","frames":1})");
    EXPECT_TRUE(Input::GetKeyDown("Space"));
    s.Ok(R"({"do":"wait","frames":1})");
    EXPECT_TRUE(Input::GetKey("Space"));
    EXPECT_FALSE(Input::GetKeyDown("Space"));
    Vec2 c = s.Centre(s.jump->gameObject());
    // nlohmann::json reads a list made up of pairs that start with a string as an object, and the
    // two numbers of "at" as an array. Execute takes such a value directly, where Handle parses
    // text.
    json down{{"do", "mouse"}, {"button", "left"}, {"down", true}, {"at", {c.x, c.y}}};
    EXPECT_TRUE(s.driver.Execute(down)["ok"].get<bool>());
    s.Ok(R"({"do":"wait","frames":1})");
    // With no "at" the mouse stays where it was, so the release falls on the button that was
    // pressed and counts as a click.
    s.Ok(R"({"do":"mouse","button":"left","down":false})");
    s.Ok(R"({"do":"wait","frames":1})");
    EXPECT_EQ(s.jumps, 1);
}

TEST(GuiDriver, DragMovesAHandleToTheTarget) {
    DriverScene s;
    s.right->gameObject()->AddComponent<DragHandle>();
    // The target is in screen coordinates. A handle keeps its grab offset, so the centre can end
    // exactly on (900, 600) only if it was grabbed at its centre.
    s.Ok(R"({"do":"drag","path":"Canvas/Right","to":[900,600],"seconds":0.5})");
    EXPECT_NEAR(s.Centre(s.right->gameObject()).x, 900, 1e-3);
    EXPECT_NEAR(s.Centre(s.right->gameObject()).y, 600, 1e-3);
    EXPECT_FALSE(s.right->isPressed());
}

// Counts the presses that reach a world object through its collider.
class Pressed : public Behaviour {
    LOO_COMPONENT(Pressed, Behaviour)
public:
    int count = 0;
    void OnMouseDown() override { ++count; }
};
LOO_REGISTER(Pressed)

TEST(GuiDriver, TapWorldPressesTheColliderThere) {
    DriverScene s;
    GameObject* cam = s.world.CreateObject("Main Camera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    GameObject* prop = s.world.CreateObject("Balloon");
    prop->transform()->SetPosition({3, 2, 0});
    prop->AddComponent<BoxCollider2D>();
    auto* p = prop->AddComponent<Pressed>();
    // The tap is given in world units and misses the prop's centre by (0.2, -0.1), still within
    // the collider. The second tap is more than 6 units away: the command succeeds, but nothing is
    // pressed.
    s.Ok(R"({"do":"tap_world","x":3.2,"y":1.9})");
    EXPECT_EQ(p->count, 1);
    s.Ok(R"({"do":"tap_world","x":-3,"y":1.9})");
    EXPECT_EQ(p->count, 1);
}

// Builds a bare World instead of a GuiScene, so no canvas exists and tap_world must still reach
// the collider. The screen size is whatever is in force, as this test does not set one.
TEST(GuiDriver, TapWorldWorksInAWorldWithoutCanvases) {
    World w;
    Driver d(w);
    GameObject* cam = w.CreateObject("Main Camera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    GameObject* prop = w.CreateObject("Brick");
    prop->AddComponent<BoxCollider2D>();
    auto* p = prop->AddComponent<Pressed>();
    json a = d.Handle(R"({"do":"tap_world","x":0.1,"y":-0.2})");
    EXPECT_TRUE(a["ok"].get<bool>()) << a.dump();
    EXPECT_EQ(p->count, 1);
}

TEST(GuiDriver, TextProp) {
    DriverScene s;
    GameObject* label = s.Element("Label", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {300, 60});
    label->AddComponent<Text>()->SetText("Level 7");
    json a = s.Do(R"({"do":"get","path":"Canvas/Label","prop":"text"})");
    EXPECT_EQ(a["value"], "Level 7") << a.dump();
    // Jump has an image and a button but no Text, so asking for the property is an error and not
    // an empty value.
    EXPECT_NE(s.Error(R"({"do":"get","path":"Canvas/Jump","prop":"text"})").find("no Text"), std::string::npos);
}

}  // namespace
}  // namespace loo::test
