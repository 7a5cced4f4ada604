/*
 * Reads typed arguments out of a command object and throws DriverError, naming the key, when one
 * is missing or has the wrong type. The typed readers go through Value, and the optional ones add
 * a test for presence before it. Driver::Execute turns the error into the answer, so handlers can
 * read arguments without checking for failure.
 */
#include "engine/app/DriverArgs.h"

namespace loo {

using nlohmann::json;

namespace {
std::string Q(const std::string& s) {
    return "\"" + s + "\"";
}
}  // namespace

// Catches misspelt keys, which would otherwise be ignored. A key passes if either list has it, and
// "do" always passes.
void DriverArgs::Only(std::initializer_list<const char*> keys,
                      std::initializer_list<const char*> more) const {
    for (auto& [k, v] : m_cmd.items()) {
        if (k == "do") continue;
        bool known = false;
        for (const char* a : keys) known = known || k == a;
        for (const char* a : more) known = known || k == a;
        if (!known) throw DriverError("unknown argument " + Q(k));
    }
}

// The reference points into the command and lasts as long as it does. A key holding null counts as
// present.
const json& DriverArgs::Value(const char* key) const {
    auto it = m_cmd.find(key);
    if (it == m_cmd.end()) throw DriverError(std::string("missing ") + Q(key));
    return *it;
}

std::string DriverArgs::String(const char* key) const {
    const json& v = Value(key);
    if (!v.is_string()) throw DriverError(Q(key) + " must be a string");
    return v.get<std::string>();
}

std::optional<std::string> DriverArgs::OptString(const char* key) const {
    // Absence gives nullopt, but a present value of the wrong type still throws.
    if (!Has(key)) return std::nullopt;
    return String(key);
}

long long DriverArgs::Int(const char* key, long long min, long long max) const {
    const json& v = Value(key);
    // Goes by how the number was written: 2 passes, 2.0 is refused.
    if (!v.is_number_integer()) throw DriverError(Q(key) + " must be a whole number");
    // Compared as unsigned before converting, since 18446744073709551615 would turn into -1 as a
    // long long and could pass the range test.
    bool tooBig = v.is_number_unsigned() && v.get<unsigned long long>() > (unsigned long long)max;
    long long n = tooBig ? max : v.get<long long>();
    if (tooBig || n < min || n > max)
        throw DriverError(Q(key) + " must be from " + std::to_string(min) + " to " + std::to_string(max));
    return n;
}

double DriverArgs::Number(const char* key) const {
    const json& v = Value(key);
    // Whole numbers pass too: 3 is read as 3.0.
    if (!v.is_number()) throw DriverError(Q(key) + " must be a number");
    return v.get<double>();
}

std::optional<double> DriverArgs::OptNumber(const char* key) const {
    if (!Has(key)) return std::nullopt;
    return Number(key);
}

bool DriverArgs::Bool(const char* key) const {
    const json& v = Value(key);
    if (!v.is_boolean()) throw DriverError(Q(key) + " must be true or false");
    return v.get<bool>();
}

std::optional<bool> DriverArgs::OptBool(const char* key) const {
    if (!Has(key)) return std::nullopt;
    return Bool(key);
}

}  // namespace loo
