#include "engine/gui/GuiSystem.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/GuiDraw.h"
#include "engine/gui/LayoutController.h"
#include "engine/gui/RectTransform.h"
#include "engine/input/InputState.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace loo {

namespace {
std::vector<GuiSystem*>& Registry() {
    static auto* r = new std::vector<GuiSystem*>();  // kept: worlds may die during static teardown
    return *r;
}

// Whether components of this exact class are layout controllers, asked of dynamic_cast once
// per class: a cast across to the interface for every component was most of a frame.
ILayoutController* AsLayoutController(Component* c) {
    static thread_local std::unordered_map<const std::type_info*, bool> known;
    const std::type_info* type = &typeid(*c);
    auto it = known.find(type);
    if (it == known.end()) it = known.emplace(type, dynamic_cast<ILayoutController*>(c) != nullptr).first;
    return it->second ? dynamic_cast<ILayoutController*>(c) : nullptr;
}

// Runs every frame over every GUI object: it must not touch the heap. An object has at
// most a few layout controllers, so they are gathered on the stack.
// `parent` is the rect of t's parent (nullptr when it has none), handed down so that no
// rect walks up to the root to learn its parent's size.
void LayoutTree(Transform* t, const GuiRect* parent) {
    GameObject* g = t->gameObject();
    RectTransform* rt = RectTransform::Of(g);
    if (rt) rt->RefreshIn(parent);
    if (g->activeInHierarchy()) {
        constexpr size_t kInline = 8;
        std::pair<int, Ref<Component>> inlineCtl[kInline];
        std::vector<std::pair<int, Ref<Component>>> moreCtl;
        size_t n = 0;
        for (auto& c : g->components())
            if (auto* l = AsLayoutController(c.get()); l && c->isActiveAndEnabled()) {
                if (n == kInline) moreCtl.assign(inlineCtl, inlineCtl + kInline);
                if (n < kInline)
                    inlineCtl[n] = {l->layoutOrder(), c.get()};
                else
                    moreCtl.push_back({l->layoutOrder(), c.get()});
                ++n;
            }
        auto* first = n <= kInline ? inlineCtl : moreCtl.data();
        // Insertion sort: stable like std::stable_sort, without its scratch buffer from the heap.
        for (size_t i = 1; i < n; ++i)
            for (size_t j = i; j > 0 && first[j].first < first[j - 1].first; --j)
                std::swap(first[j], first[j - 1]);
        for (size_t i = 0; i < n; ++i)
            if (auto* l = dynamic_cast<ILayoutController*>(first[i].second.Get())) l->ApplyLayout();
    }
    // Taken after this object's controllers ran: a fitter may have resized it.
    GuiRect mine;
    if (rt) mine = rt->RectIn(parent);
    // By index: layout only moves and sizes objects, and a change to the list stays in bounds.
    for (size_t i = 0; i < t->children().size(); ++i) LayoutTree(t->children()[i], rt ? &mine : nullptr);
}

void LayoutTree(Transform* t) {
    RectTransform* rt = RectTransform::Of(t->gameObject());
    RectTransform* p = rt ? rt->parentRect() : nullptr;
    if (!p) return LayoutTree(t, nullptr);
    GuiRect pr = p->rect();
    LayoutTree(t, &pr);
}

GameObject* RaycastTree(Transform* t, Vec2 p) {
    GameObject* g = t->gameObject();
    if (!g->activeInHierarchy()) return nullptr;
    for (auto* grp : g->GetComponents<CanvasGroup>())
        if (grp->enabled() && !grp->blocksRaycasts) return nullptr;
    if (auto* mask = g->GetComponent<RectMask2D>(); mask && mask->enabled())
        if (RectTransform* rt = RectTransform::Of(g); rt && !rt->ContainsScreenPoint(p)) return nullptr;
    auto& ch = t->children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it)
        if (GameObject* hit = RaycastTree(*it, p)) return hit;
    auto graphics = g->GetComponents<Graphic>();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it)
        if ((*it)->isActiveAndEnabled() && (*it)->IsRaycastTarget() && (*it)->HitTest(p)) return g;
    return nullptr;
}

void DrawTree(Transform* t, const GuiDrawState& parent) {
    GameObject* g = t->gameObject();
    if (!g->activeInHierarchy()) return;
    GuiDrawState s = parent;
    for (auto* grp : g->GetComponents<CanvasGroup>())
        if (grp->enabled()) s.alpha *= std::clamp(grp->alpha, 0.0f, 1.0f);
    if (s.alpha <= 0) return;
    RectTransform* rt = RectTransform::Of(g);
    if (rt && (rt->visualOffset.x != 0 || rt->visualOffset.y != 0)) {
        Vec3 ls = t->lossyScale();
        s.offset += Vec2{rt->visualOffset.x * ls.x, rt->visualOffset.y * ls.y};
    }
    for (auto* gr : g->GetComponents<Graphic>())
        if (gr->isActiveAndEnabled()) gr->DrawGui(s);
    bool clipped = false;
    if (auto* mask = g->GetComponent<RectMask2D>(); mask && mask->enabled() && rt) {
        GuiRect r = rt->WorldRect();
        Vec2 tl = s.ToPixel({r.x, r.y + r.h});
        s.ctx.PushClip({tl.x, tl.y, r.w, r.h});
        clipped = true;
    }
    auto children = t->children();
    for (Transform* c : children) DrawTree(c, s);
    if (clipped) s.ctx.PopClip();
}
}  // namespace

GuiSystem::GuiSystem(World& w) : m_world(w), m_events(*this) { Registry().push_back(this); }

GuiSystem::~GuiSystem() {
    std::erase(Registry(), this);
    if (!m_overlayToken.expired())
        if (Renderer* r = Renderer::For(m_world)) r->RemoveOverlay(m_overlayId);
}

GuiSystem& GuiSystem::For(World& w) {
    if (GuiSystem* g = Find(w)) return *g;
    auto sp = std::make_shared<GuiSystem>(w);
    sp->m_self = sp;
    w.AddHook(Phase::Input, [sp] { sp->RunInputPhase(); });
    sp->EnsureOverlay();
    return *sp;
}

GuiSystem* GuiSystem::Find(const World& w) {
    for (GuiSystem* g : Registry())
        if (&g->m_world == &w) return g;
    return nullptr;
}

void GuiSystem::AddCanvas(Canvas* c) {
    std::erase_if(m_canvases, [](const Ref<Canvas>& x) { return !x; });
    Ref<Canvas> r(c);
    if (std::find(m_canvases.begin(), m_canvases.end(), r) == m_canvases.end()) m_canvases.push_back(r);
}

void GuiSystem::RemoveCanvas(Canvas* c) { std::erase(m_canvases, Ref<Canvas>(c)); }

namespace {
// Active root canvases, back to front. Into `out`, so the per-frame layout can reuse its memory.
void CollectRoots(const std::vector<Ref<Canvas>>& canvases, std::vector<Canvas*>& out) {
    out.clear();
    for (auto& r : canvases)
        if (Canvas* c = r.Get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    auto before = [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->serial() < b->serial();
    };
    // Serials are unique, so the order is total and any sort gives the same result.
    std::sort(out.begin(), out.end(), before);
}
}  // namespace

std::vector<Canvas*> GuiSystem::RootCanvases() const {
    std::vector<Canvas*> out;
    CollectRoots(m_canvases, out);
    return out;
}

Vec2 GuiSystem::screenSize() const {
    Vec2 s = Screen::size();
    if (s.x <= 0 || s.y <= 0) s = {float(Screen::kDefaultWidth), float(Screen::kDefaultHeight)};
    return s;
}

void GuiSystem::Layout() {
    Vec2 screen = screenSize();
    // Taken out while in use: a layout that lays out again gets an empty one, not this one.
    static thread_local std::vector<Canvas*> scratch;
    std::vector<Canvas*> roots = std::move(scratch);
    CollectRoots(m_canvases, roots);
    for (Canvas* c : roots) {
        c->FitScreen(screen);
        LayoutTree(c->transform());
    }
    scratch = std::move(roots);
}

GameObject* GuiSystem::Raycast(Vec2 screen) const {
    auto roots = RootCanvases();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        if (GameObject* hit = RaycastTree((*it)->transform(), screen)) return hit;
    return nullptr;
}

void GuiSystem::Draw(RenderContext& ctx) {
    Layout();
    for (Canvas* c : RootCanvases()) {
        GuiDrawState s{ctx, 1, {}};
        DrawTree(c->transform(), s);
    }
    DrawToast(ctx);
}

void GuiSystem::EnsureOverlay() {
    Renderer* r = Renderer::For(m_world);
    if (!r || !m_overlayToken.expired()) return;
    auto token = std::make_shared<int>(0);
    m_overlayToken = token;
    std::weak_ptr<GuiSystem> self = m_self;
    m_overlayId = r->AddOverlay(kOverlayOrder, [self, token](RenderContext& ctx) {
        if (auto g = self.lock()) g->Draw(ctx);
    });
}

void GuiSystem::RunInputPhase() {
    InputState& in = InputState::For(m_world);
    in.SetScreenSize(screenSize());
    in.BeginFrame(m_world.time().frameCount);
    EnsureOverlay();
    if (m_toastShown && m_world.time().unscaledTime >= m_toastUntil) m_toastShown = false;
    Layout();
    m_events.Process(in);
}

// ---- the toast -----------------------------------------------------------------

void GuiSystem::ShowToast(std::string text, float seconds) {
    Log::Info("toast: {}", text);
    m_toast = std::move(text);
    m_toastSince = m_world.time().unscaledTime;
    m_toastUntil = m_toastSince + std::max(0.0f, seconds);
    m_toastShown = seconds > 0;
}

std::optional<std::string> GuiSystem::toast() const {
    if (!m_toastShown || m_world.time().unscaledTime >= m_toastUntil) return std::nullopt;
    return m_toast;
}

void GuiSystem::DrawToast(RenderContext& ctx) {
    if (!toast() || m_toast.empty()) return;
    double now = m_world.time().unscaledTime;
    float fade = float(std::min({1.0, (now - m_toastSince) / 0.15 + 0.2, (m_toastUntil - now) / 0.25}));
    fade = std::clamp(fade, 0.0f, 1.0f);
    Vec2 size = ctx.size();
    // Scaled like a canvas at the reference resolution, blending width and height.
    float k = std::sqrt((size.x / 1334.0f) * (size.y / 750.0f));
    int px = std::max(8, int(std::lround(28 * k)));
    float pad = 24 * k;
    auto lines = Font::Wrap(m_toast, px, size.x * 0.8f - 2 * pad);
    float lh = float(Font::LineHeight(px));
    float w = 0;
    for (auto& l : lines) w = std::max(w, Font::Measure(l, px).x);
    float boxW = w + 2 * pad, boxH = lh * float(lines.size()) + pad;
    RectF box{std::round((size.x - boxW) / 2), std::round(size.y * 0.85f - boxH), std::round(boxW), std::round(boxH)};
    ctx.FillRect(box, {0x1E / 255.0f, 0x2A / 255.0f, 0x3A / 255.0f, 0.88f * fade});
    for (size_t i = 0; i < lines.size(); ++i) {
        float lw = Font::Measure(lines[i], px).x;
        ctx.DrawText(lines[i], {std::round(box.x + (box.w - lw) / 2), std::round(box.y + pad / 2 + lh * float(i))}, px,
                     {1, 1, 1, fade});
    }
}

}  // namespace loo
