#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"

namespace loo {

struct Time {
    double time = 0;           // game time of the current frame (scaled)
    float deltaTime = 0;
    double fixedTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    double unscaledTime = 0;
    float unscaledDeltaTime = 0;
    uint64_t frameCount = 0;
    uint64_t fixedStepCount = 0;
    bool inFixedStep = false;
};

// Where a subsystem plugs into the frame.
enum class Phase {
    Physics,     // after FixedUpdate, once per fixed step (step + contacts)
    Input,       // input and pointer events
    Timers,      // timer service dispatch
    Tweens,      // tween engine
    Render,      // drawing
    EndOfFrame,  // after deferred destruction (save commit, scene switch)
};

constexpr int kPersistentScene = 0;

// Owns every game object and runs the frame. One world is current at a time.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    Time& time() { return m_time; }
    const Time& time() const { return m_time; }

    // A live object in the active scene; under `parent` when given.
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // An object outside the scene: no lifecycle runs until Adopt (template loading).
    GameObject* CreateDetached(std::string name, Transform* parent = nullptr);
    // Brings a detached tree into the scene (under `parent`, or as a root) and runs
    // Awake/OnEnable for everything active in it.
    void Adopt(GameObject* root, Transform* parent = nullptr);

    // Takes effect at the end of the frame.
    void Destroy(GameObject* go);
    void Destroy(Component* c);
    // At once; for loaders cleaning up and for scene switches.
    void DestroyImmediate(GameObject* go);

    void DontDestroyOnLoad(GameObject* go);

    // Scenes: 0 holds the persistent objects; new objects go into the active scene.
    int NewScene(std::string name);
    int ActiveScene() const { return m_activeScene; }
    void SetActiveScene(int scene) { m_activeScene = scene; }
    const std::string& SceneName(int scene) const;
    void DestroySceneObjects(int scene);  // at once
    std::vector<GameObject*> Roots() const;
    std::vector<GameObject*> Roots(int scene) const;
    int SceneOf(const GameObject* go) const;

    // "A/B/C" from a root of any scene; the first match wins.
    GameObject* FindByPath(std::string_view path) const;
    // The first component of the type on an active object (or any object).
    Component* FindComponentOfType(const TypeInfo& t, bool includeInactive = false) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        // The registry's base chain first: a few pointer compares, where a dynamic_cast
        // across libraries compares type names. It never turns a true instance away; the
        // cast then confirms (a class without its own registration shares its base's).
        const TypeInfo& want = T::StaticType();
        for (Component* c : m_components)
            if (c && !c->IsDestroyed() && c->Type().IsA(want) &&
                (includeInactive || c->gameObject()->activeInHierarchy()))
                if (auto* p = dynamic_cast<T*>(c)) return p;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        const TypeInfo& want = T::StaticType();
        for (Component* c : m_components)
            if (c && !c->IsDestroyed() && c->Type().IsA(want) &&
                (includeInactive || c->gameObject()->activeInHierarchy()))
                if (auto* p = dynamic_cast<T*>(c)) out.push_back(p);
        return out;
    }

    // One frame of `dt` seconds (before time scale).
    void Frame(float dt);

    int AddHook(Phase phase, std::function<void()> fn);
    void RemoveHook(int id);

    // Coroutines and delayed calls (used through Behaviour).
    CoroutineId StartCoroutine(Behaviour* owner, Coroutine co);
    void StopCoroutine(CoroutineId id);
    void StopCoroutines(const Component* owner);
    size_t RunningCoroutines() const;
    bool RunningCoroutineAlive(CoroutineId id) const;
    void Invoke(Component* c, const std::string& op, float seconds, float repeat);
    void CancelInvoke(const Component* c, const std::string* op);
    bool IsInvoking(const Component* c, const std::string* op) const;

    size_t ObjectCount() const;
    size_t ComponentCount() const;

    // Internal: called by GameObject and Behaviour.
    void OnComponentAdded(Component* c);
    void OnActiveChanged(GameObject* go);
    void OnEnabledChanged(Behaviour* b);
    void OnRootChanged(GameObject* go, bool wasRoot);
    int RootIndex(const GameObject* go) const;
    // Internal: used by coroutine awaitables.
    CoroutineId StartChild(Coroutine::Handle parent, Coroutine child);

private:
    struct CoEntry;
    struct InvokeEntry;
    struct Hook {
        int id;
        Phase phase;
        std::function<void()> fn;
        bool dead;
    };

    void RunHooks(Phase p);
    void RunStarts();
    void ResumeCoroutines(CoWait::Kind phaseKind);
    void RunInvokes();
    void ProcessDestroys();
    void Activate(GameObject* root);
    void Deactivate(GameObject* root);
    void CollectFlips(GameObject* go, bool parentActive, std::vector<GameObject*>& on,
                      std::vector<GameObject*>& off);
    void DisableAndDestroyTree(GameObject* go);
    void DestroyComponentNow(Component* c);
    void FreeTree(GameObject* go);
    CoEntry* FindCo(CoroutineId id);
    void Kill(CoEntry* e);
    void Resume(CoEntry* e);
    bool Ready(CoEntry* e, CoWait::Kind phase);
    void KillAllCoroutines();

    Time m_time;
    std::vector<GameObject*> m_roots;  // every scene's roots, in order
    std::vector<std::string> m_sceneNames;
    int m_activeScene = 1;
    std::vector<Component*> m_components;  // creation order; null after destruction
    std::vector<ObjectId> m_pendingStart;
    std::vector<ObjectId> m_destroyQueue;
    std::vector<std::unique_ptr<Hook>> m_hooks;
    int m_hookDepth = 0;
    int m_nextHook = 1;
    std::vector<std::unique_ptr<CoEntry>> m_coroutines;
    uint32_t m_nextCo = 1;
    std::vector<InvokeEntry> m_invokes;
    uint64_t m_invokeSeq = 0;
    World* m_prev = nullptr;
};

}  // namespace loo
