/*
 * Compares an expected JSON value with an actual one and puts the first difference found into
 * words. JsonMismatch recurses through arrays and objects, carrying the place reached in where;
 * pairs of numbers go to NearlyEqual, and what is left to plain JSON equality. An empty result
 * means a match.
 */
#include "engine/app/JsonMatch.h"

#include <algorithm>
#include <cmath>

namespace loo {

using json = nlohmann::json;

namespace {

// Float fields go through float: allow their rounding, and a little more.
bool NearlyEqual(double a, double b) {
    // The allowance is 0.0001 for values up to 1 in size and grows with larger ones: 0.1 at 1000.
    double scale = std::max({1.0, std::fabs(a), std::fabs(b)});
    return std::fabs(a - b) <= 1e-4 * scale;
}

std::string Diff(const std::string& where, const json& e, const json& a) {
    return (where.empty() ? "" : where + ": ") + "expected " + JsonLine(e) + ", got " + JsonLine(a);
}

}  // namespace

std::string JsonLine(const json& j) {
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<std::string> JsonMismatch(const json& expected, const json& actual, const std::string& where) {
    if (expected.is_number() && actual.is_number()) {
        if (NearlyEqual(expected.get<double>(), actual.get<double>())) return std::nullopt;
        return Diff(where, expected, actual);
    }
    if (expected.is_array() && actual.is_array()) {
        if (expected.size() != actual.size()) return Diff(where, expected, actual);
        // The element's own message is dropped: one bad entry reports both arrays whole.
        for (size_t i = 0; i < expected.size(); ++i)
            if (JsonMismatch(expected[i], actual[i], where + "[" + std::to_string(i) + "]"))
                return Diff(where, expected, actual);
        return std::nullopt;
    }
    if (expected.is_object() && actual.is_object()) {
        for (auto& [key, value] : expected.items()) {
            std::string sub = where.empty() ? key : where + "." + key;
            // Tested first, because indexing a const object with a missing key is undefined.
            if (!actual.contains(key))
                return sub + ": expected " + JsonLine(value) + ", got nothing (no such key)";
            if (auto d = JsonMismatch(value, actual[key], sub)) return d;
        }
        return std::nullopt;
    }
    if (expected == actual) return std::nullopt;
    return Diff(where, expected, actual);
}

}  // namespace loo
