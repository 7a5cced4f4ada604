#pragma once
// Heap allocations made by the whole process. A binary that compiles CountingNew.cpp
// replaces the global operator new (every form, each with its matching delete), so every
// library's `new` is counted too. Benchmarks and allocation tests take differences.
#include <cstdint>

namespace loo::test {

std::uint64_t HeapAllocations();

}  // namespace loo::test
