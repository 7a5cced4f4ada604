#pragma once
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/core/Type.h"

namespace loo {

class GameObject;
class Transform;
class World;
struct Collision2D;
class Collider2D;
template <class T>
class TypeBuilder;

// Declares the type hooks of a component class; pair with LOO_REGISTER(T) in its .cpp.
#define LOO_COMPONENT(T, BASE)                                         \
public:                                                                \
    using Super = BASE;                                                \
    static const ::loo::TypeInfo& StaticType();                        \
    const ::loo::TypeInfo& Type() const override { return StaticType(); } \
                                                                       \
private:

// A piece of behaviour attached to one game object. The world calls the
// lifecycle hooks; the object owns the component.
class Component : public Object {
public:
    using Super = void;
    static const TypeInfo& StaticType();
    virtual const TypeInfo& Type() const { return StaticType(); }

    GameObject* gameObject() const { return m_owner; }
    Transform* transform() const;
    const std::string& name() const;
    World& world() const;

    // True for a component that is switched on (always for plain components).
    virtual bool IsEnabledSelf() const { return true; }
    bool isActiveAndEnabled() const;
    bool IsDestroyed() const { return m_destroyPending || m_destroyed; }

    template <class T>
    T* GetComponent() const;

    // Lifecycle.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Contacts (the physics module dispatches them after each step).
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D*) {}
    virtual void OnTriggerExit2D(Collider2D*) {}
    // A world collider of this object was pressed by a pointer.
    virtual void OnMouseDown() {}

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    GameObject* m_owner = nullptr;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enabledState = false;  // OnEnable ran without a matching OnDisable
    bool m_destroyPending = false;
    bool m_destroyed = false;
};

// A component with its own enabled switch, coroutines and delayed calls by name.
class Behaviour : public Component {
    LOO_COMPONENT(Behaviour, Component)
public:
    static void Bind(TypeBuilder<Behaviour>& b);

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool on);
    bool IsEnabledSelf() const override { return m_enabled; }

    // Coroutines: start one with StartCoroutine(Routine()); see Coroutine.h.
    CoroutineId StartCoroutine(Coroutine co);
    void StopCoroutine(CoroutineId id);
    void StopAllCoroutines();

    // Delayed call of one of this component's own bound operations, on game time.
    void Invoke(const std::string& op, float seconds);
    void InvokeRepeating(const std::string& op, float seconds, float repeat);
    void CancelInvoke();
    void CancelInvoke(const std::string& op);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& op) const;

private:
    bool m_enabled = true;
};

}  // namespace loo
