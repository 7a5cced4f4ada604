/*
 * Lets the driver play input into a world. A command checks its arguments, works out a screen
 * point where it needs one, and injects events into the world's InputState. The tap and drag
 * commands also step the world, so their gesture is over when they answer; key, mouse and press
 * only inject and leave the stepping to later commands. Commands that press on an element by path
 * go through ReachableCentre, which refuses targets a real pointer could not hit.
 */
#include "engine/gui/GuiDriver.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/app/Driver.h"
#include "engine/gui/GuiSystem.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/input/InputState.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"

namespace loo {

using nlohmann::json;

namespace {

Vec2 Point(const DriverArgs& a, const char* key) {
    const json& v = a.Value(key);
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        throw DriverError(std::string("\"") + key + "\" must be [x, y]");
    return {v[0].get<float>(), v[1].get<float>()};
}

int PointerArg(const DriverArgs& a, InputState& in) {
    return a.Has("pointer") ? int(a.Int("pointer", 0, 9)) : in.FreeFingerId();
}

// Walks up to the root, putting each parent's name in front, as in "Canvas/Panel/Button".
std::string Describe(GameObject* g) {
    std::string path = g->name();
    for (Transform* t = g->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name() + "/" + path;
    return path;
}

// The centre of a GUI element that a pointer can reach now; throws saying why not.
Vec2 ReachableCentre(Driver& d, const std::string& path) {
    GameObject* go = d.Resolve(path).object;
    RectTransform* rt = RectTransform::Of(go);
    if (!rt) throw DriverError(path + " is not a GUI element (it has no RectTransform)");
    if (!go->activeInHierarchy()) throw DriverError(path + " is not active");
    GuiSystem& gui = GuiSystem::For(d.world());
    // Laid out first, so that the centre and the raycast see changes made since the last frame.
    gui.Layout();
    Vec2 c = rt->WorldCenter();
    GameObject* hit = gui.Raycast(c);
    if (!hit) throw DriverError(fmt::format("nothing at the centre of {} ({:.0f}, {:.0f}) catches a pointer", path, c.x, c.y));
    // A hit on a descendant or an ancestor counts as reaching the element: a label may catch the
    // pointer for its button, or the button for its label. A hit on any other object means the
    // element is covered.
    if (!hit->transform()->IsChildOf(go->transform()) && !go->transform()->IsChildOf(hit->transform()))
        throw DriverError(fmt::format("{} is covered by {} at ({:.0f}, {:.0f})", path, Describe(hit), c.x, c.y));
    return c;
}

json CmdKey(Driver& d, const DriverArgs& a) {
    a.Only({"key", "down"});
    std::string key = a.String("key");
    bool down = a.Bool("down");
    if (!InputState::For(d.world()).InjectKey(key, down)) throw DriverError("unknown key name \"" + key + "\"");
    // Becomes a JSON null: the command has no result to report, and failures leave as DriverError.
    return nullptr;
}

json CmdMouse(Driver& d, const DriverArgs& a) {
    a.Only({"button", "down", "at"});
    std::string b = a.String("button");
    int button = b == "left" ? kMouseLeft : b == "right" ? kMouseRight : b == "middle" ? kMouseMiddle : -1;
    if (button < 0) throw DriverError("\"button\" must be \"left\", \"right\" or \"middle\"");
    bool down = a.Bool("down");
    InputState& in = InputState::For(d.world());
    // Called for its side effect: the first call for a world adds the input hook that routes
    // pointers.
    GuiSystem::For(d.world());
    // The move goes in before the button, so the press happens at the new point.
    if (a.Has("at")) in.InjectMouseMove(Point(a, "at"));
    in.InjectMouseButton(button, down);
    return nullptr;
}

json CmdPress(Driver& d, const DriverArgs& a) {
    a.Only({"path", "down", "pointer"});
    std::string path = a.String("path");
    bool down = a.Bool("down");
    // Defaults to a fixed id, unlike tap and drag, so that a later "up" without the argument lifts
    // the same pointer.
    int id = a.Has("pointer") ? int(a.Int("pointer", 0, 9)) : 0;
    InputState& in = InputState::For(d.world());
    // Takes events still waiting in the queue into account, so a down and its up can be sent
    // without a step between them.
    bool held = in.FingerDownAfterQueue(id);
    if (down && held) throw DriverError(fmt::format("pointer {} is already down", id));
    if (!down && !held) throw DriverError(fmt::format("pointer {} is not down", id));
    if (down) {
        in.InjectTouchDown(id, ReachableCentre(d, path));
    } else {
        // Lifted over the element's centre; it may have been covered meanwhile: then it lifts there anyway.
        GameObject* go = d.Resolve(path).object;
        RectTransform* rt = RectTransform::Of(go);
        if (!rt) throw DriverError(path + " is not a GUI element (it has no RectTransform)");
        GuiSystem::For(d.world()).Layout();
        // Moves before lifting, so the release lands where the element is now, even if it has
        // moved since the press.
        in.InjectTouchMove(id, rt->WorldCenter());
        in.InjectTouchUp(id);
    }
    return nullptr;
}

// Down in one frame, up in the next: the click has happened when the command answers.
void TapAt(Driver& d, InputState& in, int id, Vec2 at) {
    GuiSystem::For(d.world());  // routes pointers even where there is no canvas
    in.InjectTouchDown(id, at);
    d.Step(1);
    in.InjectTouchUp(id);
    d.Step(1);
}

json CmdTap(Driver& d, const DriverArgs& a) {
    a.Only({"path", "pointer"});
    InputState& in = InputState::For(d.world());
    int id = PointerArg(a, in);
    if (in.FingerDownAfterQueue(id)) throw DriverError(fmt::format("pointer {} is already down", id));
    // ReachableCentre throws before anything is injected, so a refused tap leaves no pointer down.
    TapAt(d, in, id, ReachableCentre(d, a.String("path")));
    return nullptr;
}

Camera& MainCamera(Driver& d) {
    Camera* cam = Camera::MainOf(d.world());
    if (!cam) throw DriverError("there is no main camera to convert world points");
    return *cam;
}

json CmdTapWorld(Driver& d, const DriverArgs& a) {
    a.Only({"x", "y", "pointer"});
    Vec3 world{float(a.Number("x")), float(a.Number("y")), 0};
    // Converted once, before the steps: press and release use the same screen point even if the
    // camera moves between them.
    Vec3 s = MainCamera(d).WorldToScreenPoint(world);
    InputState& in = InputState::For(d.world());
    int id = PointerArg(a, in);
    if (in.FingerDownAfterQueue(id)) throw DriverError(fmt::format("pointer {} is already down", id));
    TapAt(d, in, id, s.xy());
    return nullptr;
}

json CmdDrag(Driver& d, const DriverArgs& a) {
    a.Only({"path", "from", "to", "space", "seconds", "pointer"});
    // Equal answers mean both or neither were given; exactly one start is accepted.
    if (a.Has("path") == a.Has("from")) throw DriverError("give either \"path\" or \"from\"");
    std::string space = a.OptString("space").value_or("screen");
    if (space != "screen" && space != "world") throw DriverError("\"space\" must be \"world\" or \"screen\"");
    double seconds = a.OptNumber("seconds").value_or(0.5);
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(seconds >= 0) || seconds > 600) throw DriverError("\"seconds\" must be between 0 and 600");
    // Looks up the camera only for world points, so a drag in screen space works without one. A
    // start given by path is already in screen pixels and does not pass through here.
    auto toScreen = [&](Vec2 p) {
        if (space == "screen") return p;
        return MainCamera(d).WorldToScreenPoint({p.x, p.y, 0}).xy();
    };
    Vec2 to = toScreen(Point(a, "to"));
    Vec2 from = a.Has("path") ? ReachableCentre(d, a.String("path")) : toScreen(Point(a, "from"));
    InputState& in = InputState::For(d.world());
    int id = PointerArg(a, in);
    if (in.FingerDownAfterQueue(id)) throw DriverError(fmt::format("pointer {} is already down", id));
    // Half a second at 1/60 s a frame gives 30 moves. Zero seconds still gives one, so the pointer
    // always travels to the end point.
    int frames = std::max(1, int(std::lround(seconds / d.frameTime())));
    GuiSystem::For(d.world());
    in.InjectTouchDown(id, from);
    d.Step(1);
    // Starts at 1 because the press already covered the start, and t reaches 1 on the last move:
    // with 4 frames it is 0.25, 0.5, 0.75, 1.
    for (int i = 1; i <= frames; ++i) {
        float t = float(i) / float(frames);
        in.InjectTouchMove(id, from + (to - from) * t);
        d.Step(1);
    }
    // Lifted only after the last move has had its own frame. With the press, the whole drag takes
    // frames + 2 steps.
    in.InjectTouchUp(id);
    d.Step(1);
    return nullptr;
}

json PropText(GameObject& go) {
    // Text is preferred when an object has both components.
    if (auto* t = go.GetComponent<Text>()) return t->text();
    if (auto* m = go.GetComponent<TextMesh>()) return m->text;
    throw DriverError(go.name() + " has no Text or TextMesh");
}

}  // namespace

void RegisterGuiDriverCommands() {
    Driver::AddCommand("key", CmdKey);
    Driver::AddCommand("mouse", CmdMouse);
    Driver::AddCommand("press", CmdPress);
    Driver::AddCommand("tap", CmdTap);
    Driver::AddCommand("tap_world", CmdTapWorld);
    Driver::AddCommand("drag", CmdDrag);
    Driver::AddProp("text", PropText);
}

namespace {
// The comma expression runs the registration during static initialisation; the stored true has no
// other use. The registration must therefore not depend on globals of other source files being
// initialised already.
const bool kRegistered = (RegisterGuiDriverCommands(), true);
}

}  // namespace loo
