// Coroutines and delayed calls by name: the deferred work a component owns.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/WorldEntries.h"

namespace loo {

// Takes the frame out of `co`, so from here on each path must either store the handle in an entry
// or destroy it. The id is empty when there is no frame or the owner cannot run it; a routine that
// ends before its first wait still gets an id.
CoroutineId World::StartCoroutine(Behaviour* owner, Coroutine co) {
    auto h = co.Release();
    if (!h) return {};
    if (!owner || owner->IsDestroyed() || !owner->gameObject()->activeInHierarchy()) {
        // A routine cannot start on a switched-off object.
        Log::Warn("coroutine not started: {} is inactive", owner ? owner->name() : std::string("(none)"));
        h.destroy();
        return {};
    }
    auto e = std::make_unique<CoEntry>();
    e->id = {m_nextCo++};
    e->owner = owner;
    e->ownerObject = owner->gameObject()->Id();
    e->h = h;
    // This pointer stays good while the vector grows, because entries are held by unique_ptr; the
    // body may start more routines during Resume.
    CoEntry* p = e.get();
    m_coroutines.push_back(std::move(e));
    CoroutineId id = p->id;
    Resume(p);  // runs at once up to its first wait
    return id;
}

// Finds the parent's entry by its handle and copies the owner to the child, so StopCoroutines on
// that owner reaches both. The child may already have ended when this returns.
CoroutineId World::StartChild(Coroutine::Handle parent, Coroutine child) {
    CoEntry* p = nullptr;
    for (auto& e : m_coroutines)
        if (e->h == parent && !e->dead) p = e.get();
    auto h = child.Release();
    if (!p) {
        h.destroy();
        return {};
    }
    auto e = std::make_unique<CoEntry>();
    e->id = {m_nextCo++};
    e->owner = p->owner;
    e->ownerObject = p->ownerObject;
    e->h = h;
    e->parent = p->id;
    CoEntry* c = e.get();
    m_coroutines.push_back(std::move(e));
    CoroutineId id = c->id;
    Resume(c);
    return id;
}

World::CoEntry* World::FindCo(CoroutineId id) {
    for (auto& e : m_coroutines)
        if (e->id == id) return e.get();
    return nullptr;
}

// A frame cannot be destroyed while it is executing, so a running routine is only marked here and
// Resume destroys it once control comes back. The entry stays in the list until a later sweep,
// which keeps the indices of loops over m_coroutines valid.
void World::Kill(CoEntry* e) {
    if (e->dead) return;
    e->dead = true;
    if (!e->running && e->h) {
        e->h.destroy();
        e->h = {};
    }
    // A child dies with its parent.
    for (size_t j = 0; j < m_coroutines.size(); ++j) {
        CoEntry* c = m_coroutines[j].get();
        if (c->parent == e->id && !c->dead) Kill(c);
    }
}

void World::Resume(CoEntry* e) {
    if (e->dead || e->running || !e->h) return;
    e->running = true;
    e->h.resume();
    e->running = false;
    // The promise lives inside the frame, so the error and done state must be read before destroy
    // below.
    auto& pr = e->h.promise();
    bool finished = e->h.done();
    if (pr.error) {
        try {
            std::rethrow_exception(pr.error);
        } catch (const std::exception& ex) {
            Log::Error("coroutine of {} failed: {}", e->owner ? e->owner->name() : "?", ex.what());
        } catch (...) {
            Log::Error("coroutine failed");
        }
        // An exception counts as an end, so a parent waiting for this child goes on instead of
        // failing with it.
        finished = true;
    }
    if (e->dead || finished) {
        e->dead = true;
        e->h.destroy();
        e->h = {};
    }
    if (finished && e->parent) {
        // The parent was waiting for this child: it goes on now.
        CoEntry* p = FindCo(e->parent);
        // A parent that is still running, as when the child ends during its very first run, must
        // not be resumed again from here; Ready sees the dead child later.
        if (p && !p->dead && !p->running && p->h && p->h.promise().wait.kind == CoWait::Child &&
            p->h.promise().wait.child == e->id)
            Resume(p);
    }
}

// Tests a wait against the phase being run. The NextFrame phase also serves Seconds, Until and
// Child. The counts must be strictly greater: with w.frame at 10, a next-frame wait is not ready
// in frame 10 but is in frame 11.
bool World::Ready(CoEntry* e, CoWait::Kind phase) {
    const CoWait& w = e->h.promise().wait;
    switch (phase) {
        case CoWait::FixedStep:
            return w.kind == CoWait::FixedStep && m_time.fixedStepCount > w.frame;
        case CoWait::EndOfFrame:
            return w.kind == CoWait::EndOfFrame;
        case CoWait::NextFrame:
            switch (w.kind) {
                case CoWait::NextFrame: return m_time.frameCount > w.frame;
                // The 1e-9 absorbs rounding: a wait until 2.0 is met at time 1.9999999999.
                case CoWait::Seconds: return m_time.frameCount > w.frame && m_time.time + 1e-9 >= w.until;
                case CoWait::Until: return w.pred && w.pred();
                case CoWait::Child: {
                    CoEntry* c = FindCo(w.child);
                    // An entry that is no longer in the list has ended and been swept, so it
                    // counts as done.
                    return !c || c->dead;
                }
                default: return false;
            }
        default: return false;
    }
}

void World::ResumeCoroutines(CoWait::Kind phase) {
    if (m_coroutines.empty()) return;
    // The count is taken once: routines started during this pass land at index n or above and are
    // not visited until a later pass.
    size_t n = m_coroutines.size();
    for (size_t i = 0; i < n; ++i) {
        CoEntry* e = m_coroutines[i].get();
        if (e->dead || e->running || !e->h) continue;
        if (!e->owner) {
            Kill(e);
            continue;
        }
        if (Ready(e, phase)) Resume(e);
    }
    // A dead entry that is still running is kept, since a Resume further up the stack will touch
    // it again.
    std::erase_if(m_coroutines, [](auto& e) { return e->dead && !e->running; });
}

void World::StopCoroutine(CoroutineId id) {
    if (CoEntry* e = FindCo(id)) Kill(e);
}

void World::StopCoroutines(const Component* owner) {
    if (m_coroutines.empty()) return;
    ObjectId oid = owner->Id();
    for (size_t i = 0; i < m_coroutines.size(); ++i)
        if (m_coroutines[i]->owner.Id() == oid) Kill(m_coroutines[i].get());
}

size_t World::RunningCoroutines() const {
    return size_t(std::count_if(m_coroutines.begin(), m_coroutines.end(), [](auto& e) { return !e->dead; }));
}

bool World::RunningCoroutineAlive(CoroutineId id) const {
    for (auto& e : m_coroutines)
        if (e->id == id) return !e->dead;
    return false;
}

void World::KillAllCoroutines() {
    for (auto& e : m_coroutines) Kill(e.get());
    std::erase_if(m_coroutines, [](auto& e) { return !e->running; });
}

// ---- delayed calls -------------------------------------------------------------

void World::Invoke(Component* c, const std::string& op, float seconds, float repeat) {
    const OpInfo* info = c->Type().FindOp(op);
    if (!info || info->arg != ArgKind::None) {
        Log::Error("Invoke: {} has no operation {} without argument", c->Type().name, op);
        return;
    }
    // A negative delay counts as zero. The growing sequence number settles the order of calls with
    // equal due times.
    m_invokes.push_back({Ref<Component>(c), info, op, m_time.time + std::max(0.0f, seconds), repeat, ++m_invokeSeq});
}

// A null `op` drops all pending calls of the component.
void World::CancelInvoke(const Component* c, const std::string* op) {
    ObjectId id = c->Id();
    std::erase_if(m_invokes, [&](const InvokeEntry& e) { return e.target.Id() == id && (!op || e.name == *op); });
}

bool World::IsInvoking(const Component* c, const std::string* op) const {
    ObjectId id = c->Id();
    return std::any_of(m_invokes.begin(), m_invokes.end(),
                       [&](const InvokeEntry& e) { return e.target.Id() == id && (!op || e.name == *op); });
}

void World::RunInvokes() {
    if (m_invokes.empty()) return;
    // Due calls run in order of due time, then of scheduling.
    std::vector<InvokeEntry> due;
    for (auto it = m_invokes.begin(); it != m_invokes.end();) {
        if (!it->target) {
            it = m_invokes.erase(it);  // the component is gone: its calls go with it
        } else if (it->due <= m_time.time + 1e-9) {
            // Due calls move to a local list first, so an operation may call Invoke or
            // CancelInvoke without disturbing the loop that runs them.
            due.push_back(std::move(*it));
            it = m_invokes.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(due.begin(), due.end(),
              [](auto& a, auto& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    for (auto& e : due) {
        Component* c = e.target.Get();
        // An earlier call in this batch may have destroyed the target.
        if (!c || c->IsDestroyed()) continue;
        if (e.repeat >= 0) {
            // Queued before the call, so the operation can cancel its own repetition. The interval
            // counts from now: due at 3.0, run at 3.02 with repeat 0.5, it is next due at 3.52.
            // The 0.001 minimum puts a repeat of 0 after the current time.
            m_invokes.push_back({e.target, e.op, e.name, m_time.time + std::max(e.repeat, 0.001f), e.repeat, ++m_invokeSeq});
        }
        e.op->call(*c, std::monostate{});
    }
}

}  // namespace loo
