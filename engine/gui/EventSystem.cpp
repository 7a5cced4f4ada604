#include "engine/gui/EventSystem.h"

#include <algorithm>

#include "engine/gui/GuiSystem.h"
#include "engine/input/InputState.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/render/Camera.h"

namespace loo {

namespace {
std::vector<Ref<GameObject>> Chain(GameObject* g) {
    std::vector<Ref<GameObject>> out;
    for (; g; g = g->transform()->parent() ? g->transform()->parent()->gameObject() : nullptr) out.push_back(g);
    return out;
}
bool In(const std::vector<Ref<GameObject>>& v, const Ref<GameObject>& x) { return std::find(v.begin(), v.end(), x) != v.end(); }
}  // namespace

void EventSystem::Fill(State& s) {
    s.data.pointerPress = s.press.Get();
    s.data.rawPointerPress = s.rawPress.Get();
    s.data.pointerEnter = s.enter.Get();
    s.data.pointerDrag = s.drag.Get();
}

void EventSystem::Process(InputState& in) {
    if (in.pointersCaptured()) return;  // an advert or the splash is on top of everything
    std::vector<int> seen;
    for (const PointerInput& p : in.pointers()) {
        seen.push_back(p.id);
        State& s = m_states[p.id];
        s.data.pointerId = p.id;
        s.data.position = p.position;
        s.data.delta = p.delta;
        s.data.scrollDelta = {};
        bool finger = p.id >= 0;
        GameObject* target = m_gui.Raycast(p.position);
        s.overGui = target != nullptr;

        // Up and down in one frame, still held: it let go first and pressed again
        // (elsewhere, maybe). End the old press where it was before the new one starts;
        // not held: a tap shorter than a frame, pressed and released here.
        const bool repressed = p.down && p.up && p.held;
        if (repressed) {
            Release(s, s.rawPress.Get());
            if (finger) EnterExit(s, nullptr);
        }
        if (p.down) {
            EnterExit(s, target);
            Press(s, target);
        } else if (!finger || p.held || p.up) {
            EnterExit(s, target);
        }
        if ((p.held || p.up) && (s.drag || s.press)) Drag(s);
        if (p.up && !repressed) {
            Release(s, target);
            if (finger) EnterExit(s, nullptr);
        }
    }
    // The wheel goes to the scroll receiver under the mouse.
    if (float wheel = in.mouseScroll(); wheel != 0) {
        auto it = m_states.find(InputState::kMousePointer);
        if (it != m_states.end()) {
            State& s = it->second;
            s.data.scrollDelta = {0, wheel};
            Fill(s);
            gui::ExecuteUpwards<IScrollHandler>(m_gui.Raycast(s.data.position),
                                                [&](IScrollHandler& h) { h.OnScroll(s.data); });
        }
    }
    // A finger that vanished without lifting (input reset) ends its press and drag.
    for (auto it = m_states.begin(); it != m_states.end();) {
        if (std::find(seen.begin(), seen.end(), it->first) != seen.end()) {
            ++it;
            continue;
        }
        if (it->second.press || it->second.drag) Release(it->second, nullptr);
        EnterExit(it->second, nullptr);
        it = m_states.erase(it);
    }
}

void EventSystem::EnterExit(State& s, GameObject* target) {
    if (s.enter.Get() == target && target) return;
    std::vector<Ref<GameObject>> now = Chain(target);
    auto old = std::move(s.hovered);
    s.enter = target;
    s.hovered = now;
    Fill(s);
    for (auto& g : old)
        if (g.Get() && !In(now, g))
            gui::Execute<IPointerExitHandler>(g.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(s.data); });
    for (auto& g : now)
        if (g.Get() && !In(old, g))
            gui::Execute<IPointerEnterHandler>(g.Get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(s.data); });
}

void EventSystem::Press(State& s, GameObject* target) {
    s.data.pressPosition = s.data.position;
    s.data.delta = {};
    s.data.eligibleForClick = true;
    s.data.dragging = false;
    s.rawPress = target;
    s.press = nullptr;
    s.drag = gui::FindHandler<IDragHandler>(target);
    Fill(s);
    if (!target) {
        PressWorld(s.data.position);
        return;
    }
    GameObject* down = gui::FindHandler<IPointerDownHandler>(target);
    // With no down receiver the press belongs to the click receiver, so a click still works.
    s.press = down ? down : gui::FindHandler<IPointerClickHandler>(target);
    Fill(s);
    if (down) gui::Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(s.data); });
}

void EventSystem::Drag(State& s) {
    GameObject* drag = s.drag.Get();
    if (!drag) return;
    bool began = false;
    if (!s.data.dragging) {
        Vec2 moved = s.data.position - s.data.pressPosition;
        if (moved.Length() < kDragThreshold) return;
        s.data.dragging = true;
        // A press that became a drag is no click any more (a dragged button does not fire).
        s.data.eligibleForClick = false;
        Fill(s);
        gui::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(s.data); });
        began = true;
    }
    if (!began && s.data.delta.x == 0 && s.data.delta.y == 0) return;
    // Another object took the drag over (a scroll view under a button): the press ends.
    if (GameObject* press = s.press.Get(); press && press != drag) {
        Fill(s);
        gui::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(s.data); });
        s.press = nullptr;
        s.rawPress = nullptr;
    }
    Fill(s);
    if ((drag = s.drag.Get())) gui::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(s.data); });
}

void EventSystem::Release(State& s, GameObject* target) {
    Fill(s);
    GameObject* press = s.press.Get();
    if (press) gui::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(s.data); });
    GameObject* click = gui::FindHandler<IPointerClickHandler>(target);
    press = s.press.Get();
    if (press && press == click && s.data.eligibleForClick)
        gui::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(s.data); });
    if (GameObject* drag = s.drag.Get(); drag && s.data.dragging)
        gui::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(s.data); });
    s.press = s.rawPress = s.drag = nullptr;
    s.data.dragging = false;
    s.data.eligibleForClick = false;
    Fill(s);
}

void EventSystem::PressWorld(Vec2 screen) {
    World& w = m_gui.world();
    Camera* cam = Camera::MainOf(w);
    if (!cam) return;
    Vec3 p = cam->ScreenToWorldPoint({screen.x, screen.y, 10});
    PhysicsWorld2D::Of(w).PointerPress(p.xy());
}

const PointerEventData* EventSystem::Pointer(int id) const {
    auto it = m_states.find(id);
    return it == m_states.end() ? nullptr : &it->second.data;
}

bool EventSystem::IsPointerOverGui(int id) const {
    auto it = m_states.find(id);
    return it != m_states.end() && it->second.overGui;
}

}  // namespace loo
