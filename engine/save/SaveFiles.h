#pragma once
#include <optional>
#include <string>

namespace loo::save_files {

// Renames a damaged save and its -wal/-shm/-journal companions to `<path>.broken-<N>`, N the
// first number for which none of those names is taken. Companions must move too: a stale -wal
// next to a fresh file would be replayed into it. Returns the new name of the main file.
std::optional<std::string> MoveAside(const std::string& path, std::string& why);

}  // namespace loo::save_files
