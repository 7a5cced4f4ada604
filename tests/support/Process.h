#pragma once
// Running the real game binary from a test: where it is, quoting for the shell,
// and exit statuses.
#include <filesystem>
#include <string>

namespace loo::test {

// loologic in $LOO_BUILD_DIR, else beside the test binary.
std::filesystem::path GameBinary();
// One shell word, whatever the text holds.
std::string ShellQuote(const std::string& s);
// std::system's command's exit status; -1 when it did not exit (a signal).
int RunShell(const std::string& cmd);
// A whole file as text ("" when it cannot be read).
std::string ReadText(const std::filesystem::path& p);

}  // namespace loo::test
