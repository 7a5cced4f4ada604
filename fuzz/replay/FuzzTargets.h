#pragma once
// Every fuzz target's entry point, by its corpus folder's name (made by the build).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace loo::fuzz {

struct Target {
    const char* name;  // "driver_command": fuzz/corpus/driver_command/
    int (*run)(const uint8_t*, size_t);
};

const std::vector<Target>& Targets();

}  // namespace loo::fuzz
