/*
 * Turns the members of a component class into type-erased entries of its TypeInfo: fields that
 * read and write JSON, and operations called with an Arg. LOO_REGISTER defines StaticType, whose
 * first call creates the info and lets BuildType pass a TypeBuilder to the class's Bind. Codec
 * converts field values and results, ArgTraits converts operation arguments. The stored closures
 * cast Component to T unchecked, so an entry may only be used on a component of type T or derived
 * from it.
 */
#pragma once
// Registration of a component type's fields and operations (one place per type):
//
//   class Door : public Behaviour {
//       LOO_COMPONENT(Door, Behaviour)
//   public:
//       static void Bind(TypeBuilder<Door>& b) {
//           b.field("speed", &Door::speed).op("Open", &Door::Open);
//       }
//   };
//   // Door.cpp:
//   LOO_REGISTER(Door)
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Codec.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Type.h"

namespace loo {

// Gives the ArgKind for a parameter type and reads such a value out of an Arg. The general
// template has no body, so binding an operation with an unsupported parameter type fails to
// compile.
template <class A>
struct ArgTraits;

template <>
struct ArgTraits<void> {
    static constexpr ArgKind kind = ArgKind::None;
};
template <>
struct ArgTraits<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
    // std::get converts nothing: the Arg must already hold the alternative named by kind. The same
    // goes for the other specialisations, so an int is not accepted where a float is declared.
    static bool From(const Arg& a) { return std::get<bool>(a); }
};
template <>
struct ArgTraits<int> {
    static constexpr ArgKind kind = ArgKind::Int;
    static int From(const Arg& a) { return std::get<int>(a); }
};
template <>
struct ArgTraits<float> {
    static constexpr ArgKind kind = ArgKind::Float;
    static float From(const Arg& a) { return std::get<float>(a); }
};
template <>
struct ArgTraits<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
    static std::string From(const Arg& a) { return std::get<std::string>(a); }
};
template <>
struct ArgTraits<GameObject*> {
    static constexpr ArgKind kind = ArgKind::Object;
    // Accepts the id of a game object or of a component on one, and then gives the owner. Any
    // other object, or a null from Find, fails both casts and yields nullptr, which the operation
    // must be ready to receive.
    static GameObject* From(const Arg& a) {
        Object* o = Object::Find(std::get<ObjectId>(a));
        if (auto* g = dynamic_cast<GameObject*>(o)) return g;
        if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject();
        return nullptr;
    }
};
// A full specialisation, so it is chosen over the general component one below. It goes through the
// game object, which lets the id of any component lead to the transform beside it.
template <>
struct ArgTraits<Transform*> {
    static constexpr ArgKind kind = ArgKind::Object;
    static Transform* From(const Arg& a) {
        GameObject* g = ArgTraits<GameObject*>::From(a);
        return g ? g->transform() : nullptr;
    }
};
template <class C>
    requires std::is_base_of_v<Component, C>
struct ArgTraits<C*> {
    static constexpr ArgKind kind = ArgKind::Object;
    // Takes the component itself, or looks it up on a game object. Unlike the GameObject* case,
    // the id of a component of some other type gives nullptr; its owner is not searched.
    static C* From(const Arg& a) {
        Object* o = Object::Find(std::get<ObjectId>(a));
        if (auto* c = dynamic_cast<C*>(o)) return c;
        if (auto* g = dynamic_cast<GameObject*>(o)) return g->GetComponent<C>();
        return nullptr;
    }
};
template <class E>
    requires std::is_enum_v<E>
struct ArgTraits<E> {
    static constexpr ArgKind kind = ArgKind::Int;
    // A plain cast with no range check, so the operation sees whichever integer it was given.
    static E From(const Arg& a) { return E(std::get<int>(a)); }
};

// Appends to the TypeInfo it was given, in the order of the calls, and returns itself so that
// calls can be chained. It keeps only a reference, but the closures it stores hold copies of the
// member pointers and so outlive the builder.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : m_info(info) {}

    // An editable field: templates set it, the driver reads it.
    template <class C, class M>
    TypeBuilder& field(const char* name, M C::*member) {
        // The member may be declared in a base class C; the check makes sure that T really has it.
        static_assert(std::is_base_of_v<C, T>);
        Add<M>(name, member, true);
        return *this;
    }
    // Run-time state: the driver reads it; templates do not set it.
    template <class C, class M>
    TypeBuilder& state(const char* name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        Add<M>(name, member, false);
        return *this;
    }
    // A value behind a getter and an optional setter.
    template <class C, class R, class C2, class A>
    TypeBuilder& property(const char* name, R (C::*getter)() const, void (C2::*setter)(A)) {
        using V = std::decay_t<R>;
        // V is the decayed type, so a getter returning const std::string& uses Codec<std::string>.
        FieldInfo f;
        f.name = name;
        f.typeName = Codec<V>::Name();
        f.get = [getter](const Component& c) { return Codec<V>::Encode((static_cast<const T&>(c).*getter)()); };
        f.set = [setter](Component& c, const json& j, RefResolver* r) {
            // Decodes into a temporary and then calls the setter, so its limits and side effects
            // apply. A "volume" of 1.5 reaches AudioSource::SetVolume and is stored as 1.
            std::decay_t<A> v{};
            Codec<std::decay_t<A>>::Decode(j, v, r);
            (static_cast<T&>(c).*setter)(v);
        };
        m_info.fields.push_back(std::move(f));
        return *this;
    }
    template <class C, class R>
    TypeBuilder& readonly(const char* name, R (C::*getter)() const) {
        using V = std::decay_t<R>;
        FieldInfo f;
        f.name = name;
        f.typeName = Codec<V>::Name();
        // No set function is assigned here, so code that writes fields has to leave this one
        // alone.
        f.editable = false;
        f.get = [getter](const Component& c) { return Codec<V>::Encode((static_cast<const T&>(c).*getter)()); };
        m_info.fields.push_back(std::move(f));
        return *this;
    }

    // A bindable operation taking nothing or one bool, int, float, string or object.
    template <class C, class R>
    TypeBuilder& op(const char* name, R (C::*fn)()) {
        OpInfo o;
        o.name = name;
        o.call = [fn](Component& c, const Arg&) -> json { return Ret<R>([&] { return (static_cast<T&>(c).*fn)(); }); };
        m_info.ops.push_back(std::move(o));
        return *this;
    }
    // Pointers to const and non-const methods are different types, so each needs its own overload.
    template <class C, class R>
    TypeBuilder& op(const char* name, R (C::*fn)() const) {
        OpInfo o;
        o.name = name;
        o.call = [fn](Component& c, const Arg&) -> json { return Ret<R>([&] { return (static_cast<T&>(c).*fn)(); }); };
        m_info.ops.push_back(std::move(o));
        return *this;
    }
    template <class C, class R, class A>
    TypeBuilder& op(const char* name, R (C::*fn)(A) const) {
        // The lambda hides whether the method is const, so both overloads share OpWithArg. The
        // argument arrives by value and is moved on.
        return OpWithArg<A, R>(name, [fn](T& t, std::decay_t<A> a) { return (t.*fn)(std::move(a)); });
    }
    template <class C, class R, class A>
    TypeBuilder& op(const char* name, R (C::*fn)(A)) {
        return OpWithArg<A, R>(name, [fn](T& t, std::decay_t<A> a) { return (t.*fn)(std::move(a)); });
    }

private:
    template <class A, class R, class F>
    TypeBuilder& OpWithArg(const char* name, F invoke) {
        using D = std::decay_t<A>;
        OpInfo o;
        o.name = name;
        o.arg = ArgTraits<D>::kind;
        o.argType = ArgName<D>();
        if constexpr (std::is_pointer_v<D>) {
            using P = std::remove_pointer_t<D>;
            // Asking for P's type may build that type in the middle of this binding. The address
            // can be kept because LOO_REGISTER allocates the info once and never frees it.
            if constexpr (std::is_base_of_v<Component, P>) o.argComponent = &P::StaticType();
            o.argIsTransform = std::is_same_v<P, Transform>;
        }
        o.call = [invoke](Component& c, const Arg& a) -> json {
            // The object id is looked up at each call, not when the operation is bound, so the
            // method gets the object as it stands at that moment.
            return Ret<R>([&] { return invoke(static_cast<T&>(c), ArgTraits<D>::From(a)); });
        };
        m_info.ops.push_back(std::move(o));
        return *this;
    }

    // Shared by field and state, which differ only in the editable flag. Decode writes straight
    // into the member and no setter runs; a value that needs clamping or a reaction belongs in
    // property.
    template <class M, class C>
    void Add(const char* name, M C::*member, bool editable) {
        FieldInfo f;
        f.name = name;
        f.typeName = Codec<M>::Name();
        f.editable = editable;
        f.get = [member](const Component& c) { return Codec<M>::Encode(static_cast<const T&>(c).*member); };
        f.set = [member](Component& c, const json& j, RefResolver* r) {
            Codec<M>::Decode(j, static_cast<T&>(c).*member, r);
        };
        // Only codecs that offer Follow get this function; for other fields follow stays unset.
        if constexpr (requires(const M& m) { Codec<M>::Follow(m, 0); }) {
            f.follow = [member](const Component& c, int i) -> Object* {
                return Codec<M>::Follow(static_cast<const T&>(c).*member, i);
            };
        }
        m_info.fields.push_back(std::move(f));
    }

    // Runs the call and turns its result into JSON. A void result, or one whose type has no
    // Encode, still runs the call and gives null.
    template <class R, class F>
    static json Ret(F&& f) {
        if constexpr (std::is_void_v<R>) {
            f();
            return nullptr;
        } else if constexpr (requires(const std::decay_t<R>& v) { Codec<std::decay_t<R>>::Encode(v); }) {
            return Codec<std::decay_t<R>>::Encode(f());
        } else {
            f();
            return nullptr;
        }
    }

    template <class D>
    static std::string ArgName() {
        // The order matters: a codec's own name comes first, then the two fixed names, then the
        // registered name of a component type. An AudioSource* without a codec name gives
        // "AudioSource"; a non-pointer without one gives "?".
        if constexpr (requires { Codec<D>::Name(); }) return Codec<D>::Name();
        else if constexpr (std::is_same_v<D, Transform*>) return "Transform";
        else if constexpr (std::is_same_v<D, GameObject*>) return "GameObject";
        else if constexpr (std::is_pointer_v<D>) return std::remove_pointer_t<D>::StaticType().name;
        else return "?";
    }

    TypeInfo& m_info;
};

namespace detail {
// Fills in a fresh TypeInfo. Asking for the base's StaticType builds the base type first if
// needed.
template <class T>
void BuildType(TypeInfo* info, const char* name) {
    info->name = name;
    if constexpr (!std::is_void_v<typename T::Super>) info->base = &T::Super::StaticType();
    // Abstract types, and those without a default constructor, get no create function.
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info->create = [] { return std::unique_ptr<Component>(new T()); };
    TypeBuilder<T> b(*info);
    // A class without its own Bind may inherit one from its base, but that one takes TypeBuilder
    // of the base and does not accept this builder. The test is then false and the base's fields
    // are not added twice.
    if constexpr (requires(TypeBuilder<T>& x) { T::Bind(x); }) T::Bind(b);
}
// Its constructor calls StaticType while the program's static objects are being set up, so a type
// enters the registry without anyone naming it.
struct AutoRegister {
    explicit AutoRegister(const TypeInfo& (*f)()) { TypeRegistry::Get().Add(&f()); }
};
}  // namespace detail

}  // namespace loo

// The info is published before its fields are bound, so a type may have
// references to its own kind (Codec<Ref<T>>::Name asks for it while binding).
#define LOO_REGISTER(T)                                                       \
    const ::loo::TypeInfo& T::StaticType() {                                  \
        static ::loo::TypeInfo* info = nullptr;                               \
        if (!info) {                                                          \
            info = new ::loo::TypeInfo;                                       \
            ::loo::detail::BuildType<T>(info, #T);                            \
        }                                                                     \
        return *info;                                                         \
    }                                                                         \
    namespace {                                                               \
    const ::loo::detail::AutoRegister loo_autoreg_##T{&T::StaticType};        \
    }
