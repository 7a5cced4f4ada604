/*
 * Helpers for tests that run the game as a separate process: finding its binary, quoting and
 * running a shell command, and reading the files it leaves.
 */
#include "tests/support/Process.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace loo::test {

std::filesystem::path GameBinary() {
    // An empty variable counts as unset, and the running test's own folder is used.
    const char* build = std::getenv("LOO_BUILD_DIR");
    std::filesystem::path dir = build && *build ? std::filesystem::path(build)
                                                : std::filesystem::read_symlink("/proc/self/exe").parent_path();
    return dir / "loologic";
}

std::string ShellQuote(const std::string& s) {
    std::string q = "'";
    // Closes the quotes, adds an escaped quote and opens them again: it's becomes 'it'\''s'.
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

int RunShell(const std::string& cmd) {
    int raw = std::system(cmd.c_str());
    // A command killed by a signal has no exit code and gives -1.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace loo::test
