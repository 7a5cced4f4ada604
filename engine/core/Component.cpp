/*
 * Connects components to the rest of the engine. Accessors go through the owning object, while
 * coroutines and delayed calls are handed to the world, so a behaviour itself keeps only its
 * enabled flag. Calls that reach the world need m_owner, which GameObject::AddComponent sets only
 * after construction, so they cannot be used from a constructor.
 */
#include "engine/core/Component.h"

#include "engine/core/Bind.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace loo {

const TypeInfo& Component::StaticType() {
    // Never deleted, so the reference stays valid during static destruction too.
    static TypeInfo* t = [] {
        auto* info = new TypeInfo;
        info->name = "Component";
        return info;
    }();
    return *t;
}

Transform* Component::transform() const { return m_owner->transform(); }
const std::string& Component::name() const { return m_owner->name(); }
World& Component::world() const { return m_owner->world(); }

bool Component::isActiveAndEnabled() const {
    return m_owner && m_owner->activeInHierarchy() && IsEnabledSelf() && !IsDestroyed();
}

void Behaviour::Bind(TypeBuilder<Behaviour>& b) {
    b.property("enabled", &Behaviour::enabled, &Behaviour::SetEnabled);
    b.op("set_enabled", &Behaviour::SetEnabled);
}

void Behaviour::SetEnabled(bool on) {
    if (m_enabled == on) return;
    m_enabled = on;
    // Without an owner only the flag is stored, since world() would go through a null pointer.
    if (gameObject()) world().OnEnabledChanged(this);
}

CoroutineId Behaviour::StartCoroutine(Coroutine co) { return world().StartCoroutine(this, std::move(co)); }
void Behaviour::StopCoroutine(CoroutineId id) { world().StopCoroutine(id); }
void Behaviour::StopAllCoroutines() { world().StopCoroutines(this); }

// A repeat of -1 marks a single call.
void Behaviour::Invoke(const std::string& op, float seconds) { world().Invoke(this, op, seconds, -1); }
void Behaviour::InvokeRepeating(const std::string& op, float seconds, float repeat) {
    world().Invoke(this, op, seconds, repeat);
}
void Behaviour::CancelInvoke() { world().CancelInvoke(this, nullptr); }
void Behaviour::CancelInvoke(const std::string& op) { world().CancelInvoke(this, &op); }
bool Behaviour::IsInvoking() const { return world().IsInvoking(this, nullptr); }
bool Behaviour::IsInvoking(const std::string& op) const { return world().IsInvoking(this, &op); }

LOO_REGISTER(Behaviour)

namespace {
const detail::AutoRegister loo_autoreg_Component{&Component::StaticType};
}

}  // namespace loo
