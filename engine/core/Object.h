#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <string>

namespace loo {

// A slot in the object table: index plus the generation the slot had when the
// object was made. A destroyed object bumps its slot's generation, so every
// id that still names it reads as none.
struct ObjectId {
    uint32_t index = 0;  // 0 is never used: a default id is "none"
    uint32_t gen = 0;
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr explicit operator bool() const { return index != 0; }
};

// Base of everything a handle can name: game objects and components.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return m_id; }
    // Looks an id up; nullptr when the object is gone.
    static Object* Find(ObjectId id);
    // How many objects are alive (tests watch for leaks with it).
    static size_t LiveCount();

private:
    ObjectId m_id;
};

// A generation-checked reference. Never keep raw pointers across frames: keep one of these.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : m_id(p ? static_cast<const Object*>(p)->Id() : ObjectId{}) {}
    template <class U>
    Ref(const Ref<U>& o) requires std::is_convertible_v<U*, T*> : m_id(o.Id()) {}

    T* Get() const {
        if (!m_id) return nullptr;
        return dynamic_cast<T*>(Object::Find(m_id));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return m_id == o.m_id; }
    ObjectId Id() const { return m_id; }
    void Reset() { m_id = {}; }

private:
    ObjectId m_id;
};

}  // namespace loo
