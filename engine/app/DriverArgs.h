#pragma once
// Typed access to a driver command's arguments, with precise errors.
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/app/DriverPath.h"

namespace loo {

class DriverArgs {
public:
    explicit DriverArgs(const nlohmann::json& cmd) : m_cmd(cmd) {}

    const nlohmann::json& raw() const { return m_cmd; }
    bool Has(const char* key) const { return m_cmd.contains(key); }
    // Present keys other than "do" and these fail as unknown arguments (typos stop the script).
    void Only(std::initializer_list<const char*> keys, std::initializer_list<const char*> more = {}) const;

    std::string String(const char* key) const;
    std::optional<std::string> OptString(const char* key) const;
    long long Int(const char* key, long long min, long long max) const;
    double Number(const char* key) const;
    std::optional<double> OptNumber(const char* key) const;
    bool Bool(const char* key) const;
    std::optional<bool> OptBool(const char* key) const;
    // Any JSON value; throws when missing.
    const nlohmann::json& Value(const char* key) const;

private:
    const nlohmann::json& m_cmd;
};

}  // namespace loo
