#pragma once
// Heap allocations made by the whole process: this binary replaces the global
// operator new, so every library's `new` is counted too.
#include <cstdint>

namespace loo::bench {

std::uint64_t Allocations();

}  // namespace loo::bench
