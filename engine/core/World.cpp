/*
 * Owns the object tree and drives it through time. Creation, re-parenting and active changes meet
 * in Activate and Deactivate, which first update the flags of a whole subtree and then run the
 * component callbacks. Destroy only queues an id; ProcessDestroys frees the objects near the end
 * of Frame. Callbacks may create, disable or destroy objects at almost any point, so the loops
 * hold refs or indices, and m_components gets null gaps that are closed later. Start is put off as
 * well: enabling queues a component, and RunStarts calls it before the Update loop.
 */
#include "engine/core/World.h"
#include "engine/core/WorldEntries.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"

namespace loo {

namespace {
World* g_current = nullptr;
}

World::World() : m_sceneNames{"DontDestroyOnLoad", "Main"} {
    // Worlds can nest: the newest becomes current, and its destructor brings back the one before.
    m_prev = g_current;
    g_current = this;
}

World::~World() {
    // Quit: everything still alive gets its OnDisable and OnDestroy.
    auto roots = m_roots;
    // Walks a copy, since DestroyImmediate takes each root out of m_roots.
    for (auto* r : roots) DestroyImmediate(r);
    KillAllCoroutines();
    if (g_current == this) g_current = m_prev;
}

World& World::Current() {
    assert(g_current && "no world");
    return *g_current;
}
bool World::HasCurrent() { return g_current != nullptr; }

// ---- objects -------------------------------------------------------------------

GameObject* World::CreateDetached(std::string name, Transform* parent) {
    // Only links the new object into the tree. Adopt marks it live and activates it, so a caller
    // can build a whole subtree before callbacks run.
    auto* go = new GameObject(this, std::move(name));
    go->m_scene = m_activeScene;
    if (parent) {
        go->m_transform.m_parent = parent;
        parent->m_children.push_back(&go->m_transform);
    } else {
        m_roots.push_back(go);
    }
    return go;
}

GameObject* World::CreateObject(std::string name, Transform* parent) {
    GameObject* go = CreateDetached(std::move(name), nullptr);
    if (parent) {
        m_roots.erase(std::find(m_roots.begin(), m_roots.end(), go));
        go->m_transform.m_parent = parent;
        parent->m_children.push_back(&go->m_transform);
    }
    Adopt(go, nullptr);
    return go;
}

void World::Adopt(GameObject* root, Transform* parent) {
    // Passes false so that the local pose is kept and now counts relative to the new parent.
    if (parent && root->m_transform.m_parent != parent) root->m_transform.SetParent(parent, false);
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->m_live = true;
        // Cleared so that CollectFlips sees every active object below as a change and Activate
        // reaches its components.
        g->m_activeInHierarchy = false;
        for (auto* c : g->m_transform.m_children) stack.push_back(c->m_owner);
    }
    Activate(root);
}

// Keeps m_roots and the active state in step with a new parent. An object that becomes a root
// joins the active scene, whatever scene its old root was in.
void World::OnRootChanged(GameObject* go, bool wasRoot) {
    bool isRoot = go->m_transform.m_parent == nullptr;
    if (wasRoot && !isRoot) {
        auto it = std::find(m_roots.begin(), m_roots.end(), go);
        if (it != m_roots.end()) m_roots.erase(it);
    } else if (!wasRoot && isRoot) {
        go->m_scene = m_activeScene;
        m_roots.push_back(go);
    }
    if (go->m_live) {
        // Moving under an inactive parent switches a live object off, and moving out again
        // switches it on if its own flag is set.
        bool parentActive = !go->m_transform.m_parent || go->m_transform.m_parent->m_owner->m_activeInHierarchy;
        bool now = go->m_activeSelf && parentActive;
        if (now != go->m_activeInHierarchy) {
            if (now) Activate(go);
            else Deactivate(go);
        }
    }
}

int World::RootIndex(const GameObject* go) const {
    auto it = std::find(m_roots.begin(), m_roots.end(), go);
    return it == m_roots.end() ? 0 : int(it - m_roots.begin());
}

// Updates the flags of the whole subtree before any callback runs, parents ahead of children. A
// child counts as active only if all above it are: with the parent off, a child whose m_activeSelf
// is true still gets now = false. Only objects whose state changed are listed.
void World::CollectFlips(GameObject* go, bool parentActive, std::vector<GameObject*>& on,
                         std::vector<GameObject*>& off) {
    bool now = go->m_live && go->m_activeSelf && parentActive;
    if (now != go->m_activeInHierarchy) {
        go->m_activeInHierarchy = now;
        (now ? on : off).push_back(go);
    }
    for (auto* c : go->m_transform.m_children) CollectFlips(c->m_owner, now, on, off);
}

// Runs Awake and OnEnable for objects that have just become active. Each component gets Awake once
// in its life, even when it is disabled, but OnEnable on every switch to enabled.
void World::Activate(GameObject* root) {
    std::vector<GameObject*> on, off;
    bool parentActive = !root->m_transform.m_parent || root->m_transform.m_parent->m_owner->m_activeInHierarchy;
    CollectFlips(root, parentActive, on, off);
    // Refs, not pointers, because a callback for one object may destroy another further down the
    // list.
    std::vector<Ref<GameObject>> refs(on.begin(), on.end());
    for (auto& r : refs) {
        GameObject* g = r.Get();
        if (!g) continue;
        // Components may be added by a callback: index, not iterators.
        for (size_t i = 0; i < g->m_components.size(); ++i) {
            // An earlier component's callback may have switched the object off again; the rest
            // then wait for the next activation.
            if (!g->m_activeInHierarchy) break;
            Component* c = g->m_components[i].get();
            if (c->m_destroyed) continue;
            if (!c->m_awoken) {
                c->m_awoken = true;
                c->Awake();
                // Checks the ref first, since Awake may have freed g and its flags could not be
                // read.
                if (!r.Get() || !g->m_activeInHierarchy) break;
            }
            if (c->IsEnabledSelf() && !c->m_enabledState && !c->m_destroyPending) {
                c->m_enabledState = true;
                c->OnEnable();
                // Start runs later from RunStarts, so all OnEnable calls of this subtree come
                // before it.
                if (!c->m_started) m_pendingStart.push_back(c->Id());
            }
        }
    }
    for (auto* g : off) (void)g;  // cannot happen when activating
}

// The counterpart of Activate. The flags are already off when OnDisable runs, so a callback sees
// the object as inactive.
void World::Deactivate(GameObject* root) {
    std::vector<GameObject*> on, off;
    bool parentActive = !root->m_transform.m_parent || root->m_transform.m_parent->m_owner->m_activeInHierarchy;
    CollectFlips(root, parentActive, on, off);
    std::vector<Ref<GameObject>> refs(off.begin(), off.end());
    for (auto& r : refs) {
        GameObject* g = r.Get();
        if (!g) continue;
        for (size_t i = 0; i < g->m_components.size(); ++i) {
            Component* c = g->m_components[i].get();
            // Coroutines stop for disabled components too, since they belong to the object being
            // active.
            StopCoroutines(c);
            // The second test covers an earlier callback that switched the object back on; its
            // components then stay enabled.
            if (c->m_enabledState && !g->m_activeInHierarchy) {
                c->m_enabledState = false;
                c->OnDisable();
            }
        }
    }
}

void World::OnActiveChanged(GameObject* go) {
    if (!go->m_live) return;
    bool parentActive = !go->m_transform.m_parent || go->m_transform.m_parent->m_owner->m_activeInHierarchy;
    bool now = go->m_activeSelf && parentActive;
    if (now == go->m_activeInHierarchy) return;
    if (now) Activate(go);
    else Deactivate(go);
}

void World::OnComponentAdded(Component* c) {
    m_components.push_back(c);
    GameObject* g = c->m_owner;
    // On an inactive object nothing runs yet; Activate does the Awake and OnEnable later.
    if (!g->m_activeInHierarchy) return;
    c->m_awoken = true;
    c->Awake();
    if (!c->m_destroyed && g->m_activeInHierarchy && c->IsEnabledSelf() && !c->m_enabledState) {
        c->m_enabledState = true;
        c->OnEnable();
        m_pendingStart.push_back(c->Id());
    }
}

void World::OnEnabledChanged(Behaviour* b) {
    GameObject* g = b->m_owner;
    // Before Awake a change of the enabled flag needs no action, because Activate reads the flag
    // when it wakes the component.
    if (!g->m_activeInHierarchy || !b->m_awoken || b->m_destroyed) return;
    // m_enabledState records whether OnEnable has run, not what the flag says. Comparing the two
    // keeps OnEnable and OnDisable in strict pairs, and setting the same value twice does nothing.
    if (b->enabled() && !b->m_enabledState) {
        b->m_enabledState = true;
        b->OnEnable();
        if (!b->m_started) m_pendingStart.push_back(b->Id());
    } else if (!b->enabled() && b->m_enabledState) {
        b->m_enabledState = false;
        b->OnDisable();
    }
}

void World::Destroy(GameObject* go) {
    if (!go || go->m_destroyPending) return;
    // Marks only the object. Its components are not marked here, so they still get their updates
    // until the queue is processed.
    go->m_destroyPending = true;
    // Queues the id and not the pointer, so an object freed before its turn is simply not found.
    m_destroyQueue.push_back(go->Id());
}

void World::Destroy(Component* c) {
    if (!c || c->m_destroyPending || c->m_destroyed) return;
    c->m_destroyPending = true;
    m_destroyQueue.push_back(c->Id());
}

void World::DisableAndDestroyTree(GameObject* go) {
    // Pre-order: OnDisable for what was enabled, then OnDestroy for what woke.
    std::vector<GameObject*> order;
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        order.push_back(g);
        g->m_destroyPending = true;
        auto& ch = g->m_transform.m_children;
        // Pushed in reverse so that the stack gives siblings in order: children A, B, C go on as
        // C, B, A and A comes off first.
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back((*it)->m_owner);
    }
    // Every OnDisable in the tree runs before the first OnDestroy, so an OnDisable can still reach
    // components that have not been torn down.
    for (auto* g : order) {
        g->m_activeInHierarchy = false;
        for (size_t i = 0; i < g->m_components.size(); ++i) {
            Component* c = g->m_components[i].get();
            StopCoroutines(c);
            if (c->m_enabledState) {
                c->m_enabledState = false;
                c->OnDisable();
            }
        }
    }
    for (auto* g : order)
        for (size_t i = 0; i < g->m_components.size(); ++i) {
            Component* c = g->m_components[i].get();
            if (c->m_awoken && !c->m_destroyed) {
                // Set before the callback, so a nested destroy from inside OnDestroy does not call
                // it a second time.
                c->m_destroyed = true;
                c->OnDestroy();
            }
            // Components that never woke get no OnDestroy but still count as destroyed.
            c->m_destroyed = true;
        }
}

void World::FreeTree(GameObject* go) {
    // Children first, so no transform points at a freed parent.
    while (!go->m_transform.m_children.empty()) {
        GameObject* child = go->m_transform.m_children.back()->m_owner;
        // Both links are cut before the recursion, so the child's destruction finds no parent to
        // go back to.
        go->m_transform.m_children.pop_back();
        child->m_transform.m_parent = nullptr;
        FreeTree(child);
    }
    for (auto& c : go->m_components) {
        StopCoroutines(c.get());
        auto it = std::find(m_components.begin(), m_components.end(), c.get());
        // Leaves a gap instead of erasing, because Frame may be looping over m_components by index
        // right now.
        if (it != m_components.end()) *it = nullptr;
    }
    delete go;
}

void World::DestroyImmediate(GameObject* go) {
    if (!go) return;
    Ref<GameObject> ref(go);
    DisableAndDestroyTree(go);
    // Looks the object up again, since the callbacks may have destroyed this same object.
    go = ref.Get();
    if (!go) return;  // an OnDestroy destroyed it already
    // A child is listed by its parent and a root in m_roots; the entry must go before the memory
    // does.
    if (go->m_transform.m_parent) {
        go->m_transform.DetachFromParent();
    } else {
        auto it = std::find(m_roots.begin(), m_roots.end(), go);
        if (it != m_roots.end()) m_roots.erase(it);
    }
    FreeTree(go);
}

// Does for one component what DestroyImmediate does for a tree, and leaves its object and the
// other components in place.
void World::DestroyComponentNow(Component* c) {
    StopCoroutines(c);
    if (c->m_enabledState) {
        c->m_enabledState = false;
        c->OnDisable();
    }
    if (c->m_awoken && !c->m_destroyed) {
        c->m_destroyed = true;
        c->OnDestroy();
    }
    c->m_destroyed = true;
    GameObject* g = c->m_owner;
    auto it = std::find(m_components.begin(), m_components.end(), c);
    if (it != m_components.end()) *it = nullptr;
    auto& v = g->m_components;
    for (auto i = v.begin(); i != v.end(); ++i)
        if (i->get() == c) {
            // Comes last, because dropping the entry ends the component's life and c must not be
            // used afterwards.
            v.erase(i);
            break;
        }
}

void World::ProcessDestroys() {
    // Destroy callbacks may queue more; loop until the queue stays empty.
    while (!m_destroyQueue.empty()) {
        // Takes the batch out first, so that destroys queued by callbacks land in an empty list
        // and form the next round.
        auto queue = std::move(m_destroyQueue);
        m_destroyQueue.clear();
        for (ObjectId id : queue) {
            Object* o = Object::Find(id);
            if (!o) continue;
            // Objects and components share the queue; the dynamic type decides which path frees
            // them.
            if (auto* go = dynamic_cast<GameObject*>(o)) DestroyImmediate(go);
            else if (auto* c = dynamic_cast<Component*>(o)) DestroyComponentNow(c);
        }
    }
    // Closes the gaps left by freed components. Frame calls this after its component loops, so no
    // index in use shifts.
    std::erase(m_components, nullptr);
}

void World::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    if (go->m_transform.m_parent) {
        Log::Warn("DontDestroyOnLoad works on root objects only: {}", go->name());
        return;
    }
    // Set on the root alone; SceneOf looks there, so the whole tree moves with it.
    go->m_scene = kPersistentScene;
}

// ---- scenes --------------------------------------------------------------------

int World::NewScene(std::string name) {
    m_sceneNames.push_back(std::move(name));
    // The id is the index into m_sceneNames. Two names exist from the start, so the first new
    // scene is 2.
    return int(m_sceneNames.size()) - 1;
}

const std::string& World::SceneName(int scene) const {
    // A static, so that a reference can be returned for an unknown scene as well.
    static const std::string none;
    return scene >= 0 && scene < int(m_sceneNames.size()) ? m_sceneNames[size_t(scene)] : none;
}

void World::DestroySceneObjects(int scene) {
    // Roots returns a fresh list, so removing from m_roots does not disturb this loop.
    for (auto* r : Roots(scene)) DestroyImmediate(r);
}

std::vector<GameObject*> World::Roots() const { return m_roots; }

std::vector<GameObject*> World::Roots(int scene) const {
    std::vector<GameObject*> out;
    for (auto* r : m_roots)
        if (r->m_scene == scene) out.push_back(r);
    return out;
}

// Climbs to the root, because the m_scene of a child is not updated when its root changes scene.
int World::SceneOf(const GameObject* go) const {
    const Transform* t = go->transform();
    while (t->parent()) t = t->parent();
    return t->gameObject()->m_scene;
}

GameObject* World::FindByPath(std::string_view path) const {
    if (path.empty()) return nullptr;
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (auto* r : m_roots) {
        if (r->m_destroyPending || r->name() != first) continue;
        if (rest.empty()) return r;
        // Root names may repeat: if "A/B" is not under the first root A, the next root named A is
        // tried.
        if (Transform* t = r->transform()->Find(rest)) return t->gameObject();
    }
    return nullptr;
}

// Goes in the order the components were added and accepts derived types. Null gaps are skipped.
Component* World::FindComponentOfType(const TypeInfo& t, bool includeInactive) const {
    for (Component* c : m_components)
        if (c && !c->IsDestroyed() && c->Type().IsA(t) &&
            (includeInactive || c->gameObject()->activeInHierarchy()))
            return c;
    return nullptr;
}

size_t World::ObjectCount() const {
    size_t n = 0;
    std::vector<const Transform*> stack;
    for (auto* r : m_roots) stack.push_back(r->transform());
    while (!stack.empty()) {
        auto* t = stack.back();
        stack.pop_back();
        ++n;
        for (auto* c : t->children()) stack.push_back(c);
    }
    return n;
}

size_t World::ComponentCount() const {
    // Counts the entries that are not null, so gaps left by destroyed components do not count.
    return size_t(std::count_if(m_components.begin(), m_components.end(), [](auto* c) { return c; }));
}

// ---- frame ---------------------------------------------------------------------

int World::AddHook(Phase phase, std::function<void()> fn) {
    int id = m_nextHook++;
    // Held by pointer so that a hook keeps its address if m_hooks grows while the hook is running.
    m_hooks.push_back(std::make_unique<Hook>(Hook{id, phase, std::move(fn), false}));
    return id;
}

void World::RemoveHook(int id) {
    for (auto& h : m_hooks)
        if (h->id == id) h->dead = true;
    // Erases at once only when no hook is running; otherwise the outermost RunHooks does it.
    if (m_hookDepth == 0) std::erase_if(m_hooks, [](auto& h) { return h->dead; });
}

void World::RunHooks(Phase p) {
    // Hooks removed while running are only marked, so indices stay valid and
    // a running hook is never freed under itself; no allocation per frame.
    ++m_hookDepth;
    // The count is fixed at the start, so a hook added during this run is first called in a later
    // one.
    size_t n = m_hooks.size();
    for (size_t i = 0; i < n; ++i) {
        Hook* h = m_hooks[i].get();
        if (!h->dead && h->phase == p) h->fn();
    }
    // Hooks can run hooks; only the outermost level may erase, as the inner ones share its
    // indices.
    if (--m_hookDepth == 0) std::erase_if(m_hooks, [](auto& h) { return h->dead; });
}

void World::RunStarts() {
    // Takes the list first, so components enabled by a Start wait for the next call.
    auto pending = std::move(m_pendingStart);
    m_pendingStart.clear();
    for (ObjectId id : pending) {
        auto* c = dynamic_cast<Component*>(Object::Find(id));
        // A component switched off and on before its Start is queued twice, and m_started drops
        // the second entry. One that is disabled now is dropped too; enabling it queues it again.
        if (!c || c->m_started || !c->m_enabledState || c->IsDestroyed()) continue;
        c->m_started = true;
        c->Start();
    }
}

void World::Frame(float dt) {
    Time& t = m_time;
    ++t.frameCount;
    t.unscaledDeltaTime = dt;
    t.unscaledTime += dt;
    // Only deltaTime and time are scaled. With a timeScale of 0 game time stands still and no new
    // fixed step falls due, while unscaledTime goes on.
    t.deltaTime = dt * t.timeScale;
    t.time += t.deltaTime;

    // Fixed steps due by now, each: FixedUpdate, physics, contacts, fixed-step waits.
    while (t.fixedTime + t.fixedDeltaTime <= t.time + 1e-9) {
        // With steps of 0.02, fixedTime at 0 and time at 0.05, two steps run and end at 0.04; the
        // remaining 0.01 counts towards the next frame. The small tolerance keeps rounding from
        // delaying a step that is just due.
        t.fixedTime += t.fixedDeltaTime;
        ++t.fixedStepCount;
        t.inFixedStep = true;
        // Components added during the loop lie beyond n and are left for the next pass; destroyed
        // ones read as null.
        size_t n = m_components.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = m_components[i];
            if (c && c->m_enabledState && c->m_started && !c->m_destroyPending) c->FixedUpdate();
        }
        RunHooks(Phase::Physics);
        ResumeCoroutines(CoWait::FixedStep);
        t.inFixedStep = false;
    }

    RunHooks(Phase::Input);
    // Comes before the Update loop, so a component queued by then gets its Start and first Update
    // in the same frame. Its first FixedUpdate comes in a later frame, because the fixed steps
    // have already run.
    RunStarts();
    {
        size_t n = m_components.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = m_components[i];
            if (c && c->m_enabledState && c->m_started && !c->m_destroyPending) c->Update();
        }
    }
    // Coroutines, delayed calls, timers and tweens all run before LateUpdate, which therefore sees
    // what they changed in this frame.
    ResumeCoroutines(CoWait::NextFrame);
    RunInvokes();
    RunHooks(Phase::Timers);
    RunHooks(Phase::Tweens);
    {
        size_t n = m_components.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = m_components[i];
            if (c && c->m_enabledState && c->m_started && !c->m_destroyPending) c->LateUpdate();
        }
    }
    RunHooks(Phase::Render);
    ResumeCoroutines(CoWait::EndOfFrame);
    // Follows rendering and the end-of-frame coroutines, so an object passed to Destroy earlier in
    // the frame can still be looked up until here.
    ProcessDestroys();
    RunHooks(Phase::EndOfFrame);
}

}  // namespace loo
