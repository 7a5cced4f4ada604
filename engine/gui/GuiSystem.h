#pragma once
// The GUI of one world: its canvases, the layout pass, pointer routing, the
// drawing pass and the toast. Made on first use (a canvas coming alive, a toast)
// and owned by the world's input hook, so it lives exactly as long as its world.
// Each frame, in the input phase: the input is applied, every root canvas is
// fitted to the screen and laid out, then pointer events run. The drawing pass
// is an overlay of the world's renderer (drawn after the world), registered as
// soon as the world has a renderer; it lays out again first, so changes made in
// Update and LateUpdate show in the same frame.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/gui/EventSystem.h"
#include "engine/math/Vec.h"

namespace loo {

class Canvas;
class RenderContext;
class Renderer;

class GuiSystem {
public:
    static constexpr int kOverlayOrder = 100;

    explicit GuiSystem(World& w);
    ~GuiSystem();
    GuiSystem(const GuiSystem&) = delete;
    GuiSystem& operator=(const GuiSystem&) = delete;

    static GuiSystem& For(World& w);
    static GuiSystem* Find(const World& w);

    World& world() const { return m_world; }
    EventSystem& events() { return m_events; }

    void AddCanvas(Canvas* c);
    void RemoveCanvas(Canvas* c);
    // Live root canvases in drawing order (lowest sorting order first).
    std::vector<Canvas*> RootCanvases() const;

    // The screen size the canvases fit to (the render module's Screen).
    Vec2 screenSize() const;
    // Fits and lays out every root canvas now.
    void Layout();
    // The topmost element catching a pointer at a screen point (y up), or nullptr.
    GameObject* Raycast(Vec2 screen) const;
    // Draws every root canvas, then the toast.
    void Draw(RenderContext& ctx);

    // The toast: one short message at the bottom of the screen; a new one replaces it.
    void ShowToast(std::string text, float seconds);
    std::optional<std::string> toast() const;

    // The per-frame input-phase work (the hook calls it).
    void RunInputPhase();

private:
    void EnsureOverlay();
    void DrawToast(RenderContext& ctx);

    World& m_world;
    EventSystem m_events;
    std::vector<Ref<Canvas>> m_canvases;
    std::weak_ptr<int> m_overlayToken;
    int m_overlayId = 0;
    std::weak_ptr<GuiSystem> m_self;

    std::string m_toast;
    double m_toastUntil = 0;
    double m_toastSince = 0;
    bool m_toastShown = false;

    friend struct GuiSystemAccess;
};

}  // namespace loo
