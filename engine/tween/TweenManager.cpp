/*
 * Keeps one world's tweens in a pool of reusable slots and moves them forward once per frame.
 * Create fills a slot and adds it to the running order; Run walks that order, and Advance turns
 * elapsed time into loop progress, which ApplyLoop eases and writes out. A tween that ends, by
 * time or by request, goes through Finish, which runs its callback. Callbacks may call back in, so
 * a slot is named by number plus generation, and killed slots are not reused until the outermost
 * call ends.
 */
#include "engine/tween/TweenManager.h"

#include <cmath>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/WorldService.h"

namespace loo {

namespace {
using Service = detail::WorldService<TweenManager>;

void RunCallback(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error("tween completion failed: {}", e.what());
    }
}
}  // namespace

std::shared_ptr<TweenManager> TweenManager::For(World& w) {
    return Service::Get(w, Phase::Tweens);
}
std::shared_ptr<TweenManager> TweenManager::Find(const World& w) {
    return Service::Find(w);
}

TweenHandle TweenManager::HandleOf(uint32_t slot) {
    TweenHandle h;
    h.m_manager = weak_from_this();
    h.m_slot = slot;
    h.m_gen = m_pool[slot].gen;
    return h;
}

TweenHandle TweenManager::Create(TweenDef def) {
    uint32_t slot;
    if (!m_free.empty()) {
        slot = m_free.back();
        m_free.pop_back();
    } else {
        slot = uint32_t(m_pool.size());
        m_pool.emplace_back();
    }
    Tween& tw = m_pool[slot];
    // The generation survives the reset; starting again at 1 could make an old handle to this slot
    // match the new tween.
    uint32_t gen = tw.gen;
    tw = Tween{};
    tw.gen = gen;
    tw.alive = true;
    tw.def = std::move(def);
    m_order.push_back({slot, gen});
    ++m_live;
    return HandleOf(slot);
}

Tween* TweenManager::Live(uint32_t slot, uint32_t gen) {
    if (slot >= m_pool.size()) return nullptr;
    Tween& tw = m_pool[slot];
    if (!tw.alive || tw.gen != gen) return nullptr;
    if (!tween_values::TargetsAlive(tw)) {
        KillSlot(slot);
        return nullptr;
    }
    return &tw;
}

Tween* TweenManager::Get(const TweenHandle& h) {
    return Live(h.m_slot, h.m_gen);
}

void TweenManager::Run(World& w) {
    const Time& t = w.time();
    Busy busy(*this);
    ++m_pass;
    m_running = true;
    // Tweens made or restarted by callbacks during this run start next frame, wherever
    // they sit in the order.
    size_t n = m_order.size();
    for (size_t i = 0; i < n; ++i) {
        // A copy, since a callback that creates a tween may reallocate m_order.
        Entry e = m_order[i];
        Tween* tw = Live(e.slot, e.gen);
        if (!tw || tw->paused || tw->complete || tw->heldPass == m_pass) continue;
        Advance(e.slot, tw->unscaled ? t.unscaledDeltaTime : t.deltaTime);
    }
    m_running = false;
    std::erase_if(m_order, [this](const Entry& e) {
        const Tween& tw = m_pool[e.slot];
        return !tw.alive || tw.gen != e.gen;
    });
}

void TweenManager::ApplyLoop(Tween& tw, float progress) {
    bool backwards = tw.loopType == LoopType::Yoyo && (tw.loopsDone % 2) == 1;
    // A yoyo's odd loops mirror progress before easing, so the way back retraces the way out:
    // progress 0.25 gives the eased value of 0.75.
    float raw = backwards ? 1 - progress : progress;
    tween_values::Apply(tw, raw, Evaluate(tw.ease, raw));
}

void TweenManager::Advance(uint32_t slot, float dt) {
    Tween& tw = m_pool[slot];
    if (tw.delayLeft > 0) {
        tw.delayLeft -= dt;
        if (tw.delayLeft > 0) return;
        // With 0.25 s of delay left and a 1 s frame, delayLeft becomes -0.75 and the tween gets
        // 0.75 s.
        dt = -tw.delayLeft;  // the rest of the frame goes to the tween
        tw.delayLeft = 0;
    }
    if (!tw.started) tween_values::Record(tw);
    tw.elapsed += dt;
    float dur = tw.def.duration;
    if (!(dur > 0)) {
        if (tw.loops < 0) {
            ApplyLoop(tw, 1);  // forever at the end, never complete
            return;
        }
        Finish(slot);
        return;
    }
    if (tw.elapsed >= dur) {
        // One long frame can cover several loops: elapsed 2.5 with duration 1 gives 2 wraps and
        // leaves 0.5. With loops at 3 the tween goes on in its last loop; at 2 it finishes.
        auto wraps = int64_t(std::floor(double(tw.elapsed) / dur));
        if (tw.loops > 0 && tw.loopsDone + wraps >= tw.loops) {
            Finish(slot);
            return;
        }
        tw.loopsDone += wraps;
        tw.elapsed = std::fmod(tw.elapsed, dur);
    }
    ApplyLoop(tw, tw.elapsed / dur);
}

void TweenManager::Finish(uint32_t slot) {
    Busy busy(*this);
    Tween& tw = m_pool[slot];
    uint32_t gen = tw.gen;
    if (!tw.started) tween_values::Record(tw);
    tw.delayLeft = 0;
    tw.complete = true;
    tw.elapsed = tw.def.duration;
    // Puts the tween in its last loop, whose direction decides where it ends: a yoyo of 2 loops
    // gets loopsDone 1, plays backwards and ends at its start value.
    if (tw.loops > 0) tw.loopsDone = tw.loops - 1;
    ApplyLoop(tw, 1);
    if (tw.onComplete) {
        // Moved out while it runs: the callback may replace it or kill its own tween.
        auto cb = std::move(tw.onComplete);
        tw.onComplete = nullptr;
        RunCallback(cb);
        // Put back for the next completion after a Restart, unless the callback set a new one or
        // killed the tween.
        if (tw.alive && tw.gen == gen && !tw.onComplete) tw.onComplete = std::move(cb);
    }
    // A callback that restarted its own tween keeps it alive.
    if (tw.alive && tw.gen == gen && tw.complete && tw.autoKill) KillSlot(slot);
}

void TweenManager::Complete(const TweenHandle& h) {
    Tween* tw = Get(h);
    if (!tw || tw->complete) return;
    Finish(h.m_slot);
}

void TweenManager::Restart(const TweenHandle& h) {
    Tween* tw = Get(h);
    if (!tw) return;
    Busy busy(*this);
    tw->complete = false;
    tw->paused = false;
    tw->elapsed = 0;
    tw->loopsDone = 0;
    tw->delayLeft = tw->delay;
    if (m_running) tw->heldPass = m_pass;
    // Shows the start value at once, even when a delay follows; a tween that never ran has no
    // recorded start to show.
    if (tw->started) ApplyLoop(*tw, 0);
}

void TweenManager::KillAndComplete(uint32_t slot, bool complete) {
    uint32_t gen = m_pool[slot].gen;
    if (complete && !m_pool[slot].complete) Finish(slot);
    Tween& tw = m_pool[slot];
    // Finish may already have killed the tween through autoKill; otherwise it goes now, even if
    // its callback restarted it.
    if (tw.alive && tw.gen == gen) KillSlot(slot);
}

void TweenManager::Kill(const TweenHandle& h, bool complete) {
    if (Get(h)) KillAndComplete(h.m_slot, complete);
}

int TweenManager::KillOf(ObjectId id, bool complete) {
    // A null id would match the tweens that have no target or no link.
    if (!id) return 0;
    Busy busy(*this);
    int n = 0;
    size_t count = m_order.size();
    for (size_t i = 0; i < count; ++i) {
        Entry e = m_order[i];
        Tween* tw = Live(e.slot, e.gen);
        if (!tw || (tw->def.target != id && tw->link != id)) continue;
        KillAndComplete(e.slot, complete);
        ++n;
    }
    return n;
}

void TweenManager::KillAll(bool complete) {
    Busy busy(*this);
    size_t count = m_order.size();
    for (size_t i = 0; i < count; ++i) {
        Entry e = m_order[i];
        if (Live(e.slot, e.gen)) KillAndComplete(e.slot, complete);
    }
}

void TweenManager::KillSlot(uint32_t slot) {
    Tween& tw = m_pool[slot];
    if (!tw.alive) return;
    tw.alive = false;
    ++tw.gen;
    --m_live;
    if (m_busy > 0)
        m_pendingFree.push_back(slot);
    else
        Release(slot);
}

void TweenManager::ReleasePending() {
    // Moved out first: destroying captures in Release may run code that kills tweens and touches
    // m_pendingFree again.
    auto pending = std::move(m_pendingFree);
    m_pendingFree.clear();
    for (uint32_t s : pending) Release(s);
}

void TweenManager::Release(uint32_t slot) {
    // Drop the functions now: their captures may hold resources.
    Tween& tw = m_pool[slot];
    tw.def = TweenDef{};
    tw.onComplete = nullptr;
    m_free.push_back(slot);
}

}  // namespace loo
