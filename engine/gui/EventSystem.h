#pragma once
// Routes every pointer (the mouse's left button, each finger) to the GUI, then
// to the world. Each frame, after the input is applied:
//  - the pointer's target is the topmost element under it that is a raycast
//    target (canvases by sorting order, then later siblings over earlier ones,
//    children over parents); elements that are not targets let it through;
//  - enter/exit go to the objects between the old and the new target;
//  - down goes to the first receiver at or above the target; click when the
//    pointer is lifted over the receiver it went down on and did not drag;
//  - a pointer that moves 10 px while held starts a drag on the first drag
//    receiver (begin, drag each frame it moves, end at release); a drag taken
//    over by another object (a scroll view under a button) lifts the press;
//  - a pointer that goes down over no GUI element presses the world: the
//    collider under it gets OnMouseDown.
// Pointers are independent: two fingers hold two buttons at once. A finger
// that lifts also leaves (exit) the element it was on.
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/gui/PointerEvents.h"

namespace loo {

class GuiSystem;
class InputState;
struct PointerInput;

namespace gui {

// The active, enabled components of `go` that implement I and take events now.
template <class I>
std::vector<Ref<Component>> HandlersOn(GameObject* go) {
    std::vector<Ref<Component>> out;
    if (!go || go->IsDestroyed() || !go->activeInHierarchy()) return out;
    for (auto& c : go->components())
        if (c->isActiveAndEnabled() && !c->IsDestroyed())
            if (auto* h = dynamic_cast<I*>(c.get()); h && h->AcceptsPointerEvents()) out.push_back(c.get());
    return out;
}

// The first object at or above `start` with a receiver of I.
template <class I>
GameObject* FindHandler(GameObject* start) {
    for (GameObject* g = start; g; g = g->transform()->parent() ? g->transform()->parent()->gameObject() : nullptr)
        if (!HandlersOn<I>(g).empty()) return g;
    return nullptr;
}

// Calls f on every receiver of I on `go`; a receiver gone meanwhile is skipped.
template <class I, class F>
bool Execute(GameObject* go, F&& f) {
    auto hs = HandlersOn<I>(go);
    for (auto& r : hs)
        if (Component* c = r.Get(); c && c->isActiveAndEnabled())
            if (auto* h = dynamic_cast<I*>(c)) f(*h);
    return !hs.empty();
}

template <class I, class F>
GameObject* ExecuteUpwards(GameObject* start, F&& f) {
    GameObject* h = FindHandler<I>(start);
    if (h) Execute<I>(h, f);
    return h;
}

}  // namespace gui

class EventSystem {
public:
    explicit EventSystem(GuiSystem& gui) : m_gui(gui) {}

    // One frame of pointer events.
    void Process(InputState& in);

    // The pointer's state as the handlers saw it last; nullptr when unknown.
    const PointerEventData* Pointer(int id) const;
    // Whether that pointer is over a GUI element that catches it.
    bool IsPointerOverGui(int id) const;

    // How far (screen pixels) a held pointer moves before a drag begins.
    static constexpr float kDragThreshold = 10;

private:
    struct State {
        PointerEventData data;
        Ref<GameObject> enter, press, rawPress, drag;
        std::vector<Ref<GameObject>> hovered;
        bool overGui = false;
    };
    void EnterExit(State& s, GameObject* target);
    void Press(State& s, GameObject* target);
    void Drag(State& s);
    void Release(State& s, GameObject* target);
    void Fill(State& s);
    void PressWorld(Vec2 screen);

    GuiSystem& m_gui;
    std::map<int, State> m_states;
};

}  // namespace loo
