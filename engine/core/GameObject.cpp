/*
 * Holds the parts of an object that need the world. Changes of the active switch and new
 * components are stored in the object first and reported afterwards, so the world's handlers see
 * the new state.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace loo {

GameObject::GameObject(World* w, std::string name) : m_world(w), m_name(std::move(name)) {}

GameObject::~GameObject() {
    // Components go first and in reverse order: later ones may refer to earlier ones.
    while (!m_components.empty()) m_components.pop_back();
}

void GameObject::SetActive(bool on) {
    if (m_activeSelf == on) return;
    m_activeSelf = on;
    m_world->OnActiveChanged(this);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.create) {
        Log::Error("cannot add abstract component {} to {}", type.name, m_name);
        return nullptr;
    }
    auto c = type.create();
    Component* p = c.get();
    // Set before the world is told, because a component reaches its object and world through the
    // owner.
    p->m_owner = this;
    m_components.push_back(std::move(c));
    m_world->OnComponentAdded(p);
    return p;
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
    // A component that is only pending destruction is still found.
    for (auto& c : m_components)
        if (!c->m_destroyed && c->Type().IsA(type)) return c.get();
    return nullptr;
}

int GameObject::RootSiblingIndex() const { return m_world->RootIndex(this); }

void GameObject::OnParentChanged(bool wasRoot) { m_world->OnRootChanged(this, wasRoot); }

}  // namespace loo
