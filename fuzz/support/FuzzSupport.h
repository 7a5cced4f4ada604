#pragma once
// What the fuzz targets share: a quiet log and a scratch folder of this process.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace loo::fuzz {

// The input as text (bytes as they are, no terminator needed).
inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Log lines still reach sinks, but not standard error: millions of runs would
// drown the fuzzer's own output.
void QuietLog();

// A folder of this process, removed at exit.
const std::string& ScratchDir();

// Writes `bytes` to `path` (parent folders made); false when it cannot.
bool WriteFile(const std::string& path, std::string_view bytes);

// An invariant of the code under test broke: report and stop, so the fuzzer keeps the input.
[[noreturn]] void Broken(const char* what);

}  // namespace loo::fuzz
