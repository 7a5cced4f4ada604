#pragma once
// The type registry: every component type registers its name, a factory, its fields
// and its bindable operations once. The template loader, wired events, delayed calls
// by name and the headless driver all go through it.
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Object.h"

namespace loo {

using json = nlohmann::json;
class Component;
class GameObject;
class Transform;

// A field value or argument that cannot be honoured. The loader adds file and object path.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Resolves reference values ({"ref": ...}, {"asset": ...}) while a template is wired.
class RefResolver {
public:
    virtual ~RefResolver() = default;
    // want: the component type asked for, or nullptr for a game object.
    // Returns nullptr for an explicit null reference; throws FieldError when it dangles.
    virtual Object* Resolve(const json& value, const struct TypeInfo* want) = 0;
    // Asset paths are checked here (exists, right kind); throws FieldError.
    virtual void CheckAsset(const std::string& kind, const std::string& path) { (void)kind, (void)path; }
};

// The argument of a bound operation.
enum class ArgKind { None, Bool, Int, Float, String, Object };
using Arg = std::variant<std::monostate, bool, int, float, std::string, ObjectId>;
const char* ArgKindName(ArgKind k);

struct FieldInfo {
    std::string name;
    std::string typeName;
    bool editable = true;  // false: run-time state, readable but not set by templates
    std::function<json(const Component&)> get;
    std::function<void(Component&, const json&, RefResolver*)> set;  // empty when read-only
    // For reference fields (and lists of them): the object at `index` (-1: the field itself).
    std::function<Object*(const Component&, int index)> follow;
};

struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::string argType;                      // the C++ side's type, for messages
    const struct TypeInfo* argComponent = nullptr;  // for component arguments
    bool argIsTransform = false;
    std::function<json(Component&, const Arg&)> call;
};

struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;

    const FieldInfo* FindField(std::string_view n) const;
    const OpInfo* FindOp(std::string_view n) const;
    bool IsA(const TypeInfo& other) const;
    // Every field of the type and its bases, bases first.
    std::vector<const FieldInfo*> AllFields() const;
    std::vector<const OpInfo*> AllOps() const;
};

class TypeRegistry {
public:
    static TypeRegistry& Get();
    void Add(const TypeInfo* t);
    const TypeInfo* Find(std::string_view name) const;
    std::vector<const TypeInfo*> All() const;

private:
    std::vector<const TypeInfo*> m_types;
};

// Converts an argument given as JSON (driver, fixed values of wired entries) for an operation.
Arg ArgFromJson(const OpInfo& op, const json& v, RefResolver* refs);
json ArgToJson(const Arg& a);

}  // namespace loo
