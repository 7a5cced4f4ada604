/*
 * Turns field values into JSON and back, with the codec picked from the C++ type at compile time.
 * Decode checks the kind of JSON before it stores a value and reports a mismatch by throwing
 * FieldError. Larger types build on the same interface: a list hands each element to the codec of
 * its element type, and references go through a RefResolver, which may be null. Follow leads from
 * a stored reference to the object behind it.
 */
#pragma once
// How each field type reads from and writes to JSON (templates, the driver, the lint).
// A codec has Name(), Encode(v) and Decode(json, v&, refs); reference codecs add Follow.
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Type.h"
#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace loo {

// Left undefined, so a field type without a codec fails to compile. Enable lets one specialisation
// cover a whole group of types, as the enum and component reference codecs do.
template <class T, class Enable = void>
struct Codec;

// Enumerations register their names once: LOO_ENUM(EGameState, {"None", 0}, {"Menu", 1}).
template <class E>
struct EnumTraits {
    static constexpr bool defined = false;
};

// Use it before anything instantiates E's codec, since a specialisation must be declared ahead of
// its first use. The list is variadic because the commas between and inside the braced pairs split
// it into several macro arguments.
#define LOO_ENUM(E, ...)                                                                \
    template <>                                                                         \
    struct loo::EnumTraits<E> {                                                         \
        static constexpr bool defined = true;                                           \
        static const char* Name() { return #E; }                                        \
        static const std::vector<std::pair<std::string, int>>& Values() {               \
            static const std::vector<std::pair<std::string, int>> v{__VA_ARGS__};       \
            return v;                                                                   \
        }                                                                               \
    };

template <class E>
std::string EnumName(E e) {
    for (auto& [n, v] : EnumTraits<E>::Values())
        if (v == int(e)) return n;
    return std::to_string(int(e));
}

template <>
struct Codec<bool> {
    static std::string Name() { return "bool"; }
    static json Encode(bool v) { return v; }
    static void Decode(const json& j, bool& v, RefResolver*) {
        if (!j.is_boolean()) throw FieldError("expected a bool");
        v = j.get<bool>();
    }
};

template <>
struct Codec<int> {
    static std::string Name() { return "int"; }
    static json Encode(int v) { return v; }
    static void Decode(const json& j, int& v, RefResolver*) {
        if (!j.is_number_integer()) throw FieldError("expected an int");
        // Read wide first, so that 3000000000 is still whole at the range check and is refused
        // instead of being narrowed.
        auto x = j.get<long long>();
        if (x < INT32_MIN || x > INT32_MAX) throw FieldError("int out of range");
        v = int(x);
    }
};

template <>
struct Codec<float> {
    static std::string Name() { return "float"; }
    static json Encode(float v) { return v; }
    static void Decode(const json& j, float& v, RefResolver*) {
        if (!j.is_number()) throw FieldError("expected a number");
        v = j.get<float>();
    }
};

template <>
struct Codec<double> {
    static std::string Name() { return "float"; }
    static json Encode(double v) { return v; }
    static void Decode(const json& j, double& v, RefResolver*) {
        if (!j.is_number()) throw FieldError("expected a number");
        v = j.get<double>();
    }
};

template <>
struct Codec<std::string> {
    static std::string Name() { return "string"; }
    static json Encode(const std::string& v) { return v; }
    static void Decode(const json& j, std::string& v, RefResolver*) {
        if (!j.is_string()) throw FieldError("expected a string");
        v = j.get<std::string>();
    }
};

namespace detail {
// Callers check the array and its size first, because the const operator[] does not check the
// index.
inline float Num(const json& j, size_t i) {
    if (!j[i].is_number()) throw FieldError("expected numbers");
    return j[i].get<float>();
}
}  // namespace detail

template <>
struct Codec<Vec2> {
    static std::string Name() { return "Vec2"; }
    static json Encode(Vec2 v) { return json::array({v.x, v.y}); }
    static void Decode(const json& j, Vec2& v, RefResolver*) {
        if (!j.is_array() || j.size() != 2) throw FieldError("expected [x, y]");
        // Both numbers are read before the assignment, so a throw leaves v as it was.
        v = {detail::Num(j, 0), detail::Num(j, 1)};
    }
};

template <>
struct Codec<Vec3> {
    static std::string Name() { return "Vec3"; }
    static json Encode(Vec3 v) { return json::array({v.x, v.y, v.z}); }
    static void Decode(const json& j, Vec3& v, RefResolver*) {
        if (!j.is_array() || (j.size() != 2 && j.size() != 3)) throw FieldError("expected [x, y, z]");
        // [1, 2] gives (1, 2, 0), so z may be left out; Encode always writes three numbers.
        v = {detail::Num(j, 0), detail::Num(j, 1), j.size() == 3 ? detail::Num(j, 2) : 0.0f};
    }
};

template <>
struct Codec<Color> {
    static std::string Name() { return "Color"; }
    static json Encode(Color c) { return json::array({c.r, c.g, c.b, c.a}); }
    // "#RRGGBB[AA]" or [r, g, b(, a)] in 0..1.
    static void Decode(const json& j, Color& c, RefResolver*) {
        if (j.is_string()) {
            auto v = Color::FromHex(j.get<std::string>());
            if (!v) throw FieldError("expected a colour like \"#RRGGBB\"");
            c = *v;
            return;
        }
        if (!j.is_array() || (j.size() != 3 && j.size() != 4)) throw FieldError("expected a colour");
        // With three numbers alpha becomes 1: [1, 0, 0] reads as (1, 0, 0, 1).
        c = {detail::Num(j, 0), detail::Num(j, 1), detail::Num(j, 2), j.size() == 4 ? detail::Num(j, 3) : 1.0f};
    }
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static_assert(EnumTraits<E>::defined, "register the enumeration with LOO_ENUM");
    static std::string Name() { return EnumTraits<E>::Name(); }
    static json Encode(E e) {
        // Unlike EnumName, the fallback here stays a JSON number: an unlisted 7 is written as 7,
        // which Decode accepts, while the string "7" would be looked up as a name.
        for (auto& [n, v] : EnumTraits<E>::Values())
            if (v == int(e)) return n;
        return int(e);  // values outside the list are kept as numbers
    }
    static void Decode(const json& j, E& e, RefResolver*) {
        if (j.is_number_integer()) {
            e = E(j.get<int>());
            return;
        }
        if (j.is_string())
            for (auto& [n, v] : EnumTraits<E>::Values())
                if (n == j.get<std::string>()) {
                    e = E(v);
                    return;
                }
        throw FieldError("expected one of the names of " + Name());
    }
};

// References: {"ref": "localId"} (optionally "component": "Type"), or null.
template <>
struct Codec<Ref<GameObject>> {
    static std::string Name() { return "GameObject"; }
    static json Encode(const Ref<GameObject>& r) {
        GameObject* g = r.Get();
        return g ? json(g->name()) : json(nullptr);
    }
    static void Decode(const json& j, Ref<GameObject>& r, RefResolver* refs) {
        // Tested before the resolver, so a reference can be cleared even where no resolver is
        // given.
        if (j.is_null()) {
            r = nullptr;
            return;
        }
        if (!refs) throw FieldError("references cannot be set here");
        Object* o = refs->Resolve(j, nullptr);
        // A component found by the resolver stands for its owner. A null result passes through
        // both casts and leaves r null, without an error.
        if (auto* c = dynamic_cast<Component*>(o)) o = c->gameObject();
        r = dynamic_cast<GameObject*>(o);
    }
    // The index is unused here; it keeps the signature equal to that of the list codec, which
    // picks an element by it.
    static Object* Follow(const Ref<GameObject>& r, int) { return r.Get(); }
};

// Covers references to Component and to classes derived from it. C must be complete here, because
// is_base_of needs to see its bases.
template <class C>
struct Codec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static std::string Name() { return C::StaticType().name; }
    static json Encode(const Ref<C>& r) {
        C* c = r.Get();
        // Type() is virtual, so the name after # is that of the actual class, which can be more
        // derived than C.
        return c ? json(c->name() + "#" + c->Type().name) : json(nullptr);
    }
    static void Decode(const json& j, Ref<C>& r, RefResolver* refs) {
        if (j.is_null()) {
            r = nullptr;
            return;
        }
        if (!refs) throw FieldError("references cannot be set here");
        Object* o = refs->Resolve(j, &C::StaticType());
        C* c = dynamic_cast<C*>(o);
        // Only a found object of the wrong class is an error; a null result is stored as null.
        if (o && !c) throw FieldError("reference is not a " + C::StaticType().name);
        r = c;
    }
    static Object* Follow(const Ref<C>& r, int) { return r.Get(); }
};

// A transform is named through its game object.
class TransformRef {
public:
    TransformRef() = default;
    // Keeps the owner and not the transform, which is a member of the game object and lives
    // exactly as long. A null transform gives an empty reference.
    TransformRef(Transform* t) : m_go(t ? t->gameObject() : nullptr) {}
    Transform* Get() const {
        GameObject* g = m_go.Get();
        return g ? g->transform() : nullptr;
    }
    Transform* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    const Ref<GameObject>& object() const { return m_go; }
    Ref<GameObject>& object() { return m_go; }

private:
    Ref<GameObject> m_go;
};

template <>
struct Codec<TransformRef> {
    static std::string Name() { return "Transform"; }
    static json Encode(const TransformRef& r) { return Codec<Ref<GameObject>>::Encode(r.object()); }
    static void Decode(const json& j, TransformRef& r, RefResolver* refs) {
        // Takes the same JSON as a game object reference, so a reference to a component also works
        // and leads to its owner's transform.
        Codec<Ref<GameObject>>::Decode(j, r.object(), refs);
    }
    static Object* Follow(const TransformRef& r, int) { return r.object().Get(); }
};

// A path of an asset under assets/, without extension; the tag names its kind.
template <class Tag>
struct AssetRef {
    std::string path;
    bool empty() const { return path.empty(); }
    bool operator==(const AssetRef&) const = default;
};

template <class Tag>
struct Codec<AssetRef<Tag>> {
    static std::string Name() { return std::string("Asset<") + Tag::kind + ">"; }
    static json Encode(const AssetRef<Tag>& a) { return a.empty() ? json(nullptr) : json(a.path); }
    // "Sound/button" or {"asset": "Sound/button"}; null or "" for none.
    static void Decode(const json& j, AssetRef<Tag>& a, RefResolver* refs) {
        if (j.is_null()) {
            a.path.clear();
            return;
        }
        // Both branches are const json lvalues, so p refers into j without a copy. An object
        // without "asset" stays j itself and fails the string test below.
        const json& p = j.is_object() && j.contains("asset") ? j["asset"] : j;
        if (!p.is_string()) throw FieldError("expected an asset path");
        a.path = p.get<std::string>();
        if (!a.path.empty() && refs) refs->CheckAsset(Tag::kind, a.path);
    }
};

template <class T>
struct Codec<std::vector<T>> {
    static std::string Name() { return "List<" + Codec<T>::Name() + ">"; }
    static json Encode(const std::vector<T>& v) {
        json a = json::array();
        for (auto& x : v) a.push_back(Codec<T>::Encode(x));
        return a;
    }
    static void Decode(const json& j, std::vector<T>& v, RefResolver* refs) {
        if (!j.is_array()) throw FieldError("expected a list");
        // Filled aside and moved into v at the end, so a bad element leaves v untouched.
        std::vector<T> out(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            try {
                Codec<T>::Decode(j[i], out[i], refs);
            } catch (const FieldError& e) {
                // Each level adds its index: for a list of int lists, [[1], [2, "x"]] fails with
                // "[1]: [1]: expected an int".
                throw FieldError("[" + std::to_string(i) + "]: " + e.what());
            }
        }
        v = std::move(out);
    }
    // Exists only when the element codec has a Follow, so a list of numbers offers none.
    static Object* Follow(const std::vector<T>& v, int i) requires requires(const T& x) { Codec<T>::Follow(x, 0); }
    {
        if (i < 0 || size_t(i) >= v.size()) return nullptr;
        // The -1 stands for no further index: plain references ignore it, but an inner list
        // returns null for it.
        return Codec<T>::Follow(v[size_t(i)], -1);
    }
};

}  // namespace loo
