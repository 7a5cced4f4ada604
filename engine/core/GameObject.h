/*
 * Holds a scene node's state and the component searches that are templates. The object owns its
 * components and contains its transform, so both end with it. A search looks through this object's
 * own list, then goes down through the transform's children or up through its parents, repeating
 * the same lookup at each level. The templates match by dynamic_cast, so asking for a base class
 * also finds derived ones.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace loo {

class World;

// A named node of the scene: its transform, its components in order, its own
// active switch. Make them through World (CreateObject) or the template loader.
class GameObject : public Object {
public:
    ~GameObject() override;

    const std::string& name() const { return m_name; }
    void SetName(std::string n) { m_name = std::move(n); }
    Transform* transform() { return &m_transform; }
    const Transform* transform() const { return &m_transform; }
    World& world() const { return *m_world; }

    bool activeSelf() const { return m_activeSelf; }
    // An off-scene object answers false whatever the flag says.
    bool activeInHierarchy() const { return m_live && m_activeInHierarchy; }
    void SetActive(bool on);
    bool IsDestroyed() const { return m_destroyPending; }
    // Not yet part of the scene (the template loader builds objects off-scene first).
    bool IsLive() const { return m_live; }
    int scene() const { return m_scene; }

    // Adds a component; on a live active object Awake and OnEnable run at once.
    Component* AddComponent(const TypeInfo& type);
    template <class T>
    T* AddComponent() {
        // A static_cast is enough, as the component was made from T's own type; null stays null.
        return static_cast<T*>(AddComponent(T::StaticType()));
    }
    template <class T>
    T* GetComponent() const {
        // Components are kept in the order they were added, so with several matches the first
        // added wins.
        for (auto& c : m_components)
            if (!c->m_destroyed)
                if (auto* p = dynamic_cast<T*>(c.get())) return p;
        return nullptr;
    }
    Component* GetComponent(const TypeInfo& type) const;
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : m_components)
            if (!c->m_destroyed)
                if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

private:
    friend class World;
    friend class Transform;
    GameObject(World* w, std::string name);
    int RootSiblingIndex() const;
    void OnParentChanged(bool wasRoot);

    World* m_world;
    std::string m_name;
    Transform m_transform{this};
    std::vector<std::unique_ptr<Component>> m_components;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_live = false;
    bool m_destroyPending = false;
    int m_scene = 0;
};

template <class T>
T* Component::GetComponent() const {
    // Defined here because GameObject must be complete; the component needs an owner.
    return m_owner->GetComponent<T>();
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    // An inactive object ends the search for its whole subtree. Objects still off-scene count as
    // inactive, so they need includeInactive.
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* p = GetComponent<T>()) return p;
    // Depth first: if A has children B and C, and D is under B, the order is A, B, D, C.
    for (auto* c : m_transform.children())
        if (auto* p = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return p;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    // Same order as GetComponentInChildren, so the first entry here is what that one returns.
    for (auto* p : GetComponents<T>()) out.push_back(p);
    for (auto* c : m_transform.children())
        for (auto* p : c->gameObject()->GetComponentsInChildren<T>(includeInactive)) out.push_back(p);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    // Begins with this object itself and takes inactive ones as well.
    for (const Transform* t = &m_transform; t; t = t->parent())
        if (auto* p = t->gameObject()->GetComponent<T>()) return p;
    return nullptr;
}

}  // namespace loo
