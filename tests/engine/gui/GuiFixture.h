#pragma once
// A world with a screen-space canvas at a chosen screen size, and helpers to
// build elements and to drive pointers through the real input path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/GuiSystem.h"
#include "engine/gui/Image.h"
#include "engine/gui/PointerEvents.h"
#include "engine/gui/RectTransform.h"
#include "engine/input/InputState.h"
#include "engine/render/Screen.h"

namespace loo::test {

struct GuiScene {
    World world;
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;

    explicit GuiScene(int w = 1334, int h = 750, float match = 0) {
        Screen::Set(w, h);
        GameObject* root = world.CreateObject("Canvas");
        canvas = root->AddComponent<Canvas>();
        scaler = root->AddComponent<CanvasScaler>();
        scaler->matchWidthOrHeight = match;
        Layout();
    }
    ~GuiScene() { Screen::Set(Screen::kDefaultWidth, Screen::kDefaultHeight); }

    GuiSystem& gui() { return GuiSystem::For(world); }
    InputState& input() { return InputState::For(world); }
    void Layout() { gui().Layout(); }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) world.Frame(1 / 30.0f);
    }

    // An element under `parent` (the canvas by default).
    GameObject* Element(const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 pos, Vec2 size,
                        GameObject* parent = nullptr) {
        GameObject* g = world.CreateObject(name, (parent ? parent : canvas->gameObject())->transform());
        auto* rt = g->AddComponent<RectTransform>();
        rt->SetAnchors(anchorMin, anchorMax);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return g;
    }
    // A centred box with an image (a raycast target).
    GameObject* Box(const std::string& name, Vec2 pos, Vec2 size, GameObject* parent = nullptr) {
        GameObject* g = Element(name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size, parent);
        g->AddComponent<Image>();
        return g;
    }

    // A finger down / moved / up, applied at the next frame.
    void Down(int finger, Vec2 at) { input().InjectTouchDown(finger, at); }
    void Move(int finger, Vec2 at) { input().InjectTouchMove(finger, at); }
    void Up(int finger) { input().InjectTouchUp(finger); }
    Vec2 Centre(GameObject* g) { return RectTransform::Of(g)->WorldCenter(); }
};

// Records the pointer events it receives, as "Name.Event#pointer".
class PointerLog : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerClickHandler {
    LOO_COMPONENT(PointerLog, Behaviour)
public:
    static std::vector<std::string> events;
    void OnPointerDown(const PointerEventData& e) override { Rec("Down", e); }
    void OnPointerUp(const PointerEventData& e) override { Rec("Up", e); }
    void OnPointerEnter(const PointerEventData& e) override { Rec("Enter", e); }
    void OnPointerExit(const PointerEventData& e) override { Rec("Exit", e); }
    void OnPointerClick(const PointerEventData& e) override { Rec("Click", e); }

private:
    void Rec(const char* what, const PointerEventData& e) {
        events.push_back(name() + "." + what + "#" + std::to_string(e.pointerId));
    }
};

}  // namespace loo::test
