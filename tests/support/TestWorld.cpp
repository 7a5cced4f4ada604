/*
 * Gives each test a scratch directory that lives as long as its owner object, and advances a world
 * by equal time steps.
 */
#include "tests/support/TestWorld.h"

#include <cstdlib>
#include <stdexcept>

namespace loo::test {

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "loo-test-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    m_path = tmpl;
}

TempDir::~TempDir() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

void RunFrames(World& w, int n, float dt) {
    for (int i = 0; i < n; ++i) w.Frame(dt);
}

}  // namespace loo::test
