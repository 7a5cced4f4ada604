#include "engine/native/NativePlatform.h"

#include <cassert>

#include "engine/core/World.h"

namespace loo {

namespace {
NativePlatform* g_current = nullptr;
}

NativePlatform::Core::Core(const NativeSettings& s)
    : host(s.host),
      ads(s.ads, queue, timeline),
      analytics(s.dataDir),
      antiAddiction(s.antiAddiction, queue, timeline) {}

NativePlatform::NativePlatform(const NativeSettings& settings)
    : m_settings(settings), m_core(std::make_shared<Core>(settings)) {
    // Platforms nest: make A, then B, and destroying B makes A current again.
    m_prev = g_current;
    g_current = this;
}

NativePlatform::~NativePlatform() {
    if (g_current == this) g_current = m_prev;
}

NativePlatform& NativePlatform::Current() {
    assert(g_current && "no native platform");
    return *g_current;
}

bool NativePlatform::HasCurrent() {
    return g_current != nullptr;
}

void NativePlatform::Attach(World& world) {
    std::weak_ptr<Core> weak = m_core;
    World* w = &world;
    // Made once: a std::function holding a weak_ptr lives on the heap, so not one per frame.
    std::function<void(RenderContext&)> draw = [weak](RenderContext& ctx) {
        auto c = weak.lock();
        if (!c) return;
        if (auto s = c->ads.OnScreen()) AdScreen::Draw(ctx, *s, c->clock);
    };
    world.AddHook(Phase::Input, [weak, w, draw] {
        // The locked pointer keeps the Core alive to the end of this call, even if an event
        // handler destroys the platform.
        auto core = weak.lock();
        if (!core) return;
        core->screen.Update(*w, core->ads, draw);
        core->Update(w->time().unscaledDeltaTime);
    });
}

void NativePlatform::Update(double dt) {
    m_core->Update(dt);
}

void NativePlatform::Core::Update(double dt) {
    clock += dt;
    timeline.Advance(dt);
    ads.Advance(dt);
    // Last, so events posted by the two steps above are delivered in this same frame.
    queue.Drain();
}

}  // namespace loo
