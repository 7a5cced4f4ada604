/*
 * Finds the component that a driver path and an optional type name point to, then reads a field
 * from it or calls an operation on it. ReadField and CallOperation share one search, which tries
 * the component named in the path before the object's others. Transform and activity values take a
 * separate route through ReadBuiltinProp and need no component search. Failures leave as
 * DriverError with a message naming the path, type or member, except those raised by a field
 * getter or the operation itself, which pass through unchanged.
 */
#include "engine/app/DriverAccess.h"

#include "engine/core/Codec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Type.h"

namespace loo {

using nlohmann::json;

namespace {

std::string Q(const std::string& s) {
    return "\"" + s + "\"";
}

// Keep in step with the branches of ReadBuiltinProp. Driver::ReadProp asks this list first, so a
// branch whose name is not listed would not be reached from there.
const char* const kProps[] = {"position", "localPosition", "rotation",          "localRotation",
                              "scale",    "active",        "activeInHierarchy", "name"};

// Components of the object that are still there, the one the path named first.
template <class Pred>
Component* FirstMatching(const PathTarget& t, Pred pred) {
    // Destroyed components can still be in the object's list, so both searches skip them. The
    // result is a borrowed pointer, or null when nothing matches.
    if (t.component && !t.component->IsDestroyed() && pred(*t.component)) return t.component;
    for (auto& c : t.object->components())
        if (!c->IsDestroyed() && pred(*c)) return c.get();
    return nullptr;
}

Component* NamedComponent(const PathTarget& t, const std::string& type) {
    // An unknown type name throws here, which keeps it apart from a known type the object lacks.
    const TypeInfo& info = ComponentType(type);
    Component* c = FirstMatching(t, [&](const Component& x) { return x.Type().IsA(info); });
    if (!c) throw DriverError(Q(t.path) + " has no " + type + " component");
    return c;
}

// Object arguments: a path names the object, or its component of the wanted type.
class PathArgs : public RefResolver {
public:
    // Keeps a reference to the function, not a copy, so the resolver must not outlive it.
    // CallOperation uses it as a local.
    explicit PathArgs(const std::function<PathTarget(std::string_view)>& resolve) : m_resolve(resolve) {}
    Object* Resolve(const json& v, const TypeInfo* want) override {
        if (!v.is_string()) throw FieldError("expected an object path");
        PathTarget t;
        try {
            t = m_resolve(v.get<std::string>());
        } catch (const DriverError& e) {
            // CallOperation catches FieldError around the conversion and adds the operation's name
            // and expected kind; a DriverError would slip past that and lose both.
            throw FieldError(e.what());
        }
        // With no wanted type the argument is the game object itself, even if the path named a
        // component.
        if (!want) return t.object;
        Component* c = FirstMatching(t, [&](const Component& x) { return x.Type().IsA(*want); });
        if (!c) throw FieldError(Q(t.path) + " has no " + want->name + " component");
        return c;
    }

private:
    const std::function<PathTarget(std::string_view)>& m_resolve;
};

}  // namespace

bool IsBuiltinProp(const std::string& prop) {
    for (const char* p : kProps)
        if (prop == p) return true;
    return false;
}

json ReadBuiltinProp(const GameObject& go, const std::string& prop) {
    const Transform* t = go.transform();
    if (prop == "position") return Codec<Vec3>::Encode(t->position());
    if (prop == "localPosition") return Codec<Vec3>::Encode(t->localPosition());
    if (prop == "rotation") return Codec<Vec3>::Encode(t->eulerAngles());
    if (prop == "localRotation") return Codec<Vec3>::Encode(t->localEulerAngles());
    if (prop == "scale") return Codec<Vec3>::Encode(t->localScale());
    if (prop == "active") return go.activeSelf();
    if (prop == "activeInHierarchy") return go.activeInHierarchy();
    if (prop == "name") return go.name();
    throw DriverError("unknown prop " + Q(prop));
}

const TypeInfo& ComponentType(const std::string& name) {
    const TypeInfo* t = TypeRegistry::Get().Find(name);
    if (!t) throw DriverError("unknown component type " + Q(name));
    return *t;
}

json ReadField(const PathTarget& t, const std::optional<std::string>& component, const std::string& field) {
    Component* c = nullptr;
    if (component) {
        // The type picks the component before the field is checked. If the first match lacks the
        // field, the call fails without trying a second component of that type.
        c = NamedComponent(t, *component);
        if (!c->Type().FindField(field)) throw DriverError(*component + " has no field " + Q(field));
    } else {
        // Without a type the field decides: components lacking it are passed over until one has
        // it.
        c = FirstMatching(t, [&](const Component& x) { return x.Type().FindField(field) != nullptr; });
        if (!c) throw DriverError("no component of " + Q(t.path) + " has a field " + Q(field));
    }
    // FindField can't return null here, because both branches above have already found the field.
    return c->Type().FindField(field)->get(*c);
}

// Picks the component as ReadField does, converts the argument to the kind the operation declares,
// then calls it.
json CallOperation(const PathTarget& t, const std::optional<std::string>& component,
                   const std::string& method, const json* arg,
                   const std::function<PathTarget(std::string_view)>& resolve) {
    Component* c = nullptr;
    if (component) {
        c = NamedComponent(t, *component);
        if (!c->Type().FindOp(method)) throw DriverError(*component + " has no operation " + Q(method));
    } else {
        c = FirstMatching(t, [&](const Component& x) { return x.Type().FindOp(method) != nullptr; });
        if (!c) throw DriverError("no component of " + Q(t.path) + " has an operation " + Q(method));
    }
    const OpInfo& op = *c->Type().FindOp(method);
    std::string name = c->Type().name + "." + method;
    Arg a;
    if (op.arg == ArgKind::None) {
        // An explicit JSON null counts as no argument here. For an operation that takes one, null
        // goes on to the conversion, and just an absent argument is refused up front.
        if (arg && !arg->is_null()) throw DriverError(name + " takes no argument");
    } else {
        std::string kind = std::string(ArgKindName(op.arg)) + " (" + op.argType + ")";
        if (!arg) throw DriverError(name + " needs an argument: " + kind);
        PathArgs refs(resolve);
        try {
            a = ArgFromJson(op, *arg, &refs);
        } catch (const FieldError& e) {
            throw DriverError(name + " takes " + kind + ": " + e.what());
        }
    }
    // Outside the try block, so an error from the operation itself isn't reported as a bad
    // argument. For ArgKind::None, a is still default-constructed.
    return op.call(*c, a);
}

}  // namespace loo
