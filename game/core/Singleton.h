#pragma once
// One instance per manager type: the stored one, else an active one in the
// loaded scenes, else a new object "Singleton of <type>" carrying a new one.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace loo {

template <class T>
class Singleton : public Behaviour {
public:
    static T* Instance() {
        if (T* t = s_instance.Get(); t && !t->IsDestroyed()) return t;
        // A stored instance whose object was unloaded reads as none here, so it is
        // looked up or made again instead of handing out a dead component.
        World& w = World::Current();
        if (T* found = w.FindObjectOfType<T>()) {
            s_instance = found;
            return found;
        }
        GameObject* go = w.CreateObject("Singleton of loo::" + T::StaticType().name);
        s_instance = go->AddComponent<T>();
        return s_instance.Get();
    }
    static void SetInstance(T* t) { s_instance = t; }
    // The stored instance, without finding or making one.
    static T* Peek() { return s_instance.Get(); }

private:
    static inline Ref<T> s_instance;
};

}  // namespace loo
