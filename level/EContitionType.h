#pragma once
#include "engine/core/Codec.h"

namespace loo {

// How a trigger combines its conditions. Stored as an int: levels may hold any value,
// and one outside these three counts as satisfied.
enum class EContitionType { AND = 0, OR = 1, NOT = 2 };

}  // namespace loo

LOO_ENUM(loo::EContitionType, {"AND", 0}, {"OR", 1}, {"NOT", 2})
