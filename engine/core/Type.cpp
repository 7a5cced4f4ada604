/*
 * Answers lookups on registered types and converts operation arguments to and from JSON. A
 * TypeInfo links to its base, so the searches for a field or operation climb from the derived type
 * upwards, while the full lists run from the base down. The registry stores plain pointers, so a
 * registered TypeInfo must outlive its use there. ArgFromJson checks a value against the kind the
 * operation declares and throws FieldError on a mismatch.
 */
#include "engine/core/Type.h"

#include <algorithm>

namespace loo {

const char* ArgKindName(ArgKind k) {
    switch (k) {
        case ArgKind::None: return "none";
        case ArgKind::Bool: return "bool";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::String: return "string";
        case ArgKind::Object: return "object";
    }
    return "?";
}

// The most derived match wins, so a field hides one of the same name in a base.
const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

// Gives only the first operation of that name; callers that need a certain overload must go
// through AllOps.
const OpInfo* TypeInfo::FindOp(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& o : t->ops)
            if (o.name == n) return &o;
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->base) chain.push_back(t);
    std::vector<const FieldInfo*> out;
    // The chain was gathered derived first, so it is walked backwards. The returned pointers point
    // into the fields vectors and break if those grow.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (auto& f : (*it)->fields) out.push_back(&f);
    return out;
}

std::vector<const OpInfo*> TypeInfo::AllOps() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->base) chain.push_back(t);
    std::vector<const OpInfo*> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (auto& o : (*it)->ops) out.push_back(&o);
    return out;
}

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry r;
    return r;
}

void TypeRegistry::Add(const TypeInfo* t) {
    // The first registration of a name stays; later ones are ignored.
    if (Find(t->name)) return;
    m_types.push_back(t);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    for (auto* t : m_types)
        if (t->name == name) return t;
    return nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    // Sorts a copy, so m_types keeps its registration order.
    auto v = m_types;
    std::sort(v.begin(), v.end(), [](auto* a, auto* b) { return a->name < b->name; });
    return v;
}

Arg ArgFromJson(const OpInfo& op, const json& v, RefResolver* refs) {
    switch (op.arg) {
        case ArgKind::None: return std::monostate{};
        case ArgKind::Bool:
            if (!v.is_boolean()) throw FieldError("expected a bool");
            return v.get<bool>();
        case ArgKind::Int:
            // Strict on purpose of type: 3 passes, but 3.0 is a JSON float and is refused.
            if (v.is_number_integer()) {
                auto i = v.get<long long>();
                // Read as long long first, so that 3000000000 is caught here and not cut down to
                // an int.
                if (i < INT32_MIN || i > INT32_MAX) throw FieldError("int out of range");
                return int(i);
            }
            throw FieldError("expected an int");
        case ArgKind::Float:
            if (!v.is_number()) throw FieldError("expected a number");
            return v.get<float>();
        case ArgKind::String:
            if (!v.is_string()) throw FieldError("expected a string");
            return v.get<std::string>();
        case ArgKind::Object: {
            if (v.is_null()) return ObjectId{};
            if (!refs) throw FieldError("object arguments need a reference");
            Object* o = refs->Resolve(v, op.argComponent);
            // The argument holds an id, not a pointer, so it can outlive the object it names.
            return o ? o->Id() : ObjectId{};
        }
    }
    return std::monostate{};
}

json ArgToJson(const Arg& a) {
    return std::visit(
        [](auto&& x) -> json {
            using X = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<X, std::monostate>) return nullptr;
            else if constexpr (std::is_same_v<X, ObjectId>) return json{{"object", x.index}};
            else return x;
        },
        a);
}

}  // namespace loo
