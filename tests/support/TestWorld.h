#pragma once
#include <filesystem>
#include <string>

#include "engine/core/World.h"

namespace loo::test {

// A temporary directory removed when the test ends.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return m_path; }
    std::string operator/(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

// Runs `n` frames of 1/30 s.
void RunFrames(World& w, int n, float dt = 1.0f / 30.0f);

}  // namespace loo::test
