#pragma once
// The world renderer: one per World, drawing in that world's Phase::Render
// hook. Each frame it clears to the main camera's background colour, draws
// every active and enabled Drawable through the main camera in draw order,
// then the overlays (the GUI) by their order.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Drawable.h"
#include "engine/render/RenderContext.h"

namespace loo {

class Renderer {
public:
    using Overlay = std::function<void(RenderContext&)>;

    // drawEachFrame off: nothing is hooked and frames are drawn only on DrawFrame()
    // (headless runs draw on demand, for screenshots, and stay fast).
    Renderer(World& world, RenderContext& ctx, bool drawEachFrame = true);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The renderer of a world, or nullptr.
    static Renderer* For(const World& w);

    // Drawn after the world, lower order first (equal orders: first added first).
    int AddOverlay(int order, Overlay fn);
    void RemoveOverlay(int id);

    // Draws the frame now (the hook calls this; tests and tools may too).
    void DrawFrame();
    // Writes the last drawn frame as a PNG (drawing one first when this renderer
    // only draws on demand). Works headless. False (logged) on failure.
    bool Screenshot(const std::string& path);
    bool drawsEachFrame() const { return m_hook != 0; }

    RenderContext& context() { return m_ctx; }
    World& world() { return m_world; }
    // The drawables of the last frame in the order they were drawn (tests).
    const std::vector<Drawable*>& lastDrawOrder() const { return m_list; }

    // A screenshot file named by outside input (driver scripts): a relative path
    // without "..", ending in .png, whose folders are made as needed. Returns the
    // path to write, or "" with the reason in err.
    static std::string CheckScreenshotPath(const std::string& file, std::string* err);

    // The order rule, exposed for tests: collects and sorts the world's drawables.
    static void CollectDrawables(const World& w, std::vector<Drawable*>& out);

private:
    struct OverlayEntry {
        int id;
        int order;
        Overlay fn;
        bool removed = false;
    };
    void Insert(OverlayEntry e);

    World& m_world;
    RenderContext& m_ctx;
    int m_hook = 0;
    int m_nextOverlay = 1;
    std::vector<OverlayEntry> m_overlays;
    std::vector<OverlayEntry> m_pendingOverlays;
    bool m_drawingOverlays = false;
    std::vector<Drawable*> m_list;  // reused each frame: no allocation in steady state
};

}  // namespace loo
