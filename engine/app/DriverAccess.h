#pragma once
// What `get`, `expect` and `until` read from an object, and how `call` runs an operation.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/app/DriverPath.h"

namespace loo {

// The transform and activity values every object has: position, localPosition, rotation,
// localRotation (Euler degrees), scale (local), active, activeInHierarchy, name.
bool IsBuiltinProp(const std::string& prop);
nlohmann::json ReadBuiltinProp(const GameObject& go, const std::string& prop);

// The registered component type of that name; throws for an unknown one.
const TypeInfo& ComponentType(const std::string& name);

// A field of the named component type, or of the first component that has one by that name
// (the component the path went through first).
nlohmann::json ReadField(const PathTarget& t, const std::optional<std::string>& component,
                         const std::string& field);

// Calls a bound operation; `arg` is absent for none. Object arguments are driver paths.
// Answers the operation's return value, or null.
nlohmann::json CallOperation(const PathTarget& t, const std::optional<std::string>& component,
                             const std::string& method, const nlohmann::json* arg,
                             const std::function<PathTarget(std::string_view)>& resolve);

}  // namespace loo
