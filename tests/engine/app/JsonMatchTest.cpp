/*
 * Compares pairs of JSON values through JsonMismatch, which returns nothing on a match and
 * otherwise a text that says where and how they differ.
 */
#include <gtest/gtest.h>

#include "engine/app/JsonMatch.h"

namespace loo {
namespace {

using nlohmann::json;

TEST(JsonMatch, MatchesNumbersLooselyAndTheRestExactly) {
    const std::pair<json, json> same[] = {
        {1, 1.0},
        {0.1, double(0.1f)},
        {1000000.0, 1000000.05},  // relative to the size
        {json::array({1, 2.5}), json::array({1.0, 2.50001})},
        {json{{"a", 1}}, json{{"a", 1}, {"b", 2}}},  // the keys named are enough
        {json{{"p", {{"x", 1}}}}, json{{"p", {{"x", 1}, {"y", 2}}}}},
        {nullptr, nullptr},
        {"Menu", "Menu"},
        {json::array(), json::array()},
    };
    // The expected value comes first. The order matters for objects: extra keys are accepted in
    // the actual value, but a key missing there is a mismatch.
    for (auto& [e, a] : same) EXPECT_EQ(JsonMismatch(e, a), std::nullopt) << e << " vs " << a;

    // 0.05 off a million passes above, while 0.01 off 1 fails here. Nested objects are reported by
    // dotted path, as in "p.x", but a list is reported whole, not by the entry that differs.
    const std::tuple<json, json, std::string> differ[] = {
        {1, 1.01, "expected 1, got 1.01"},
        {0, 0.001, "expected 0, got 0.001"},
        {true, 1, "expected true, got 1"},
        {"1", 1, "expected \"1\", got 1"},
        {nullptr, 0, "expected null, got 0"},
        {json::array({1, 2}), json::array({1, 2, 0}), "expected [1,2], got [1,2,0]"},
        {json::array({1, 2}), json::array({1, 3}), "expected [1,2], got [1,3]"},
        {json{{"a", 1}}, json{{"b", 1}}, "a: expected 1, got nothing (no such key)"},
        {json{{"p", {{"x", 1}}}}, json{{"p", {{"x", 2}}}}, "p.x: expected 1, got 2"},
        {json{{"l", {1}}}, json{{"l", {2}}}, "l: expected [1], got [2]"},
        {json::object(), json::array(), "expected {}, got []"},
    };
    for (auto& [e, a, why] : differ)
        EXPECT_EQ(JsonMismatch(e, a).value_or("matched"), why) << e << " vs " << a;
}

}  // namespace
}  // namespace loo
