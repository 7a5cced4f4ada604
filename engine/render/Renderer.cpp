/*
 * Ties a World to a RenderContext, drawing from a render-phase hook or only when asked. DrawFrame
 * sorts the drawables, draws them, then runs the overlays. Overlays may add or remove overlays
 * while running, so those changes are settled after the loop. A registry of plain pointers lets
 * For find a world's renderer.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace loo {

namespace {
std::map<const World*, Renderer*>& Registry() {
    static std::map<const World*, Renderer*> r;
    return r;
}
}  // namespace

Renderer::Renderer(World& world, RenderContext& ctx, bool drawEachFrame) : m_world(world), m_ctx(ctx) {
    if (drawEachFrame) m_hook = world.AddHook(Phase::Render, [this] { DrawFrame(); });
    // A later renderer for the same world takes over this entry.
    Registry()[&world] = this;
}

Renderer::~Renderer() {
    // The hook captures this, so it must go before the object does; the world must therefore
    // outlive its renderer.
    if (m_hook) m_world.RemoveHook(m_hook);
    auto it = Registry().find(&m_world);
    // Erases only its own entry, since a newer renderer may have replaced it.
    if (it != Registry().end() && it->second == this) Registry().erase(it);
}

Renderer* Renderer::For(const World& w) {
    auto it = Registry().find(&w);
    return it == Registry().end() ? nullptr : it->second;
}

int Renderer::AddOverlay(int order, Overlay fn) {
    int id = m_nextOverlay++;
    // Added while overlays draw: joins after this frame, so the running one stays put.
    if (m_drawingOverlays)
        m_pendingOverlays.push_back({id, order, std::move(fn)});
    else
        Insert({id, order, std::move(fn)});
    return id;
}

void Renderer::Insert(OverlayEntry e) {
    // Keep the list sorted; equal orders stay in the order they were added.
    auto at = std::upper_bound(m_overlays.begin(), m_overlays.end(), e.order,
                               [](int o, const OverlayEntry& x) { return o < x.order; });
    // With orders 0, 5, 5, 10, a new 5 lands just before the 10.
    m_overlays.insert(at, std::move(e));
}

void Renderer::RemoveOverlay(int id) {
    // Only marked while drawing: an overlay may remove itself, and its function must outlive its call.
    for (auto& e : m_overlays)
        if (e.id == id) e.removed = true;
    // Pending overlays are never running, so they can be erased at once, even during drawing.
    std::erase_if(m_pendingOverlays, [id](const OverlayEntry& e) { return e.id == id; });
    if (!m_drawingOverlays) std::erase_if(m_overlays, [](const OverlayEntry& e) { return e.removed; });
}

void Renderer::CollectDrawables(const World& w, std::vector<Drawable*>& out) {
    out.clear();
    for (Drawable* d : w.FindObjectsOfType<Drawable>())
        if (d->isActiveAndEnabled()) out.push_back(d);
    // Creation order is the tie-break: the list comes in creation order and the sort is stable.
    std::stable_sort(out.begin(), out.end(), [](const Drawable* a, const Drawable* b) {
        // Sorting order outranks depth; z is compared only between equals, so z 10 is drawn before
        // z 2.
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->transform()->position().z > b->transform()->position().z;  // farther first
    });
}

void Renderer::DrawFrame() {
    m_ctx.BeginFrame();
    Camera* cam = Camera::MainOf(m_world);
    m_ctx.Clear(cam ? cam->backgroundColor : Color::Black());
    if (cam) {
        // The view fits the output drawn to (the Screen follows it in a window).
        Vec2 size = m_ctx.size();
        // Keeps the division below away from zero and negative sizes.
        float ortho = cam->orthographicSize > 1e-6f ? cam->orthographicSize : 1e-6f;
        Vec3 p = cam->transform()->position();
        // The scale is pixels per world unit: a height of 720 with orthographic size 5 gives 720 /
        // 10 = 72.
        DrawView view{m_ctx, *cam, p.xy(), size.y / (2 * ortho), size * 0.5f};
        CollectDrawables(m_world, m_list);
        for (Drawable* d : m_list) d->Draw(view);
    } else {
        // Without a camera the list must not keep last frame's pointers; overlays are still drawn.
        m_list.clear();
    }
    m_drawingOverlays = true;
    for (size_t i = 0; i < m_overlays.size(); ++i)
        if (!m_overlays[i].removed && m_overlays[i].fn) m_overlays[i].fn(m_ctx);
    m_drawingOverlays = false;
    std::erase_if(m_overlays, [](const OverlayEntry& e) { return e.removed; });
    // Merged only now, so an overlay added during drawing first runs in the next frame.
    for (auto& e : m_pendingOverlays) Insert(std::move(e));
    m_pendingOverlays.clear();
}

std::string Renderer::CheckScreenshotPath(const std::string& file, std::string* err) {
    namespace fs = std::filesystem;
    auto fail = [&](const char* why) {
        if (err) *err = std::string("screenshot file \"") + file + "\" " + why;
        return std::string();
    };
    if (file.empty()) return fail("is empty");
    // A NUL would cut the name short at c_str() in SavePng.
    if (file.find('\0') != std::string::npos || file.find('\\') != std::string::npos)
        return fail("has bad characters");
    fs::path p(file);
    // The leading slash is tested separately because Windows does not count a path without a drive
    // as absolute.
    if (p.is_absolute() || file.front() == '/' || file.front() == '~') return fail("must be a relative path");
    // Compares whole path parts: "a/../b.png" is refused, "a..b.png" is accepted.
    for (auto& part : p)
        if (part == "..") return fail("must not leave the working folder (\"..\")");
    if (p.extension() != ".png") return fail("must end in .png");
    // Folders are made only after the name has passed every check, so a refused name creates
    // nothing.
    std::error_code ec;
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    if (ec) return fail("cannot have its folder made");
    return p.string();
}

bool Renderer::Screenshot(const std::string& path) {
    // With a hook, the frame texture already holds the last drawn frame.
    if (!m_hook) DrawFrame();
    return m_ctx.SavePng(path);
}

}  // namespace loo
