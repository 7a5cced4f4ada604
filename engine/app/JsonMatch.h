#pragma once
// How `expect` and `until` compare what a script asks for with what the game has.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace loo {

// Numbers match within a small tolerance (ints and floats alike), arrays element by element,
// objects on the keys `expected` names (a subset); everything else exactly.
// Returns nothing on a match, else where it differs: "unit[1]: expected 2, got 2.5".
std::optional<std::string> JsonMismatch(const nlohmann::json& expected, const nlohmann::json& actual,
                                        const std::string& where = "");

// One line, safe for any text (bad UTF-8 is replaced).
std::string JsonLine(const nlohmann::json& j);

}  // namespace loo
