#pragma once
// Runs the real game binary as a child process: headless, on a save file of the test's,
// with its answers and log in files or a pipe the test reads.
#include <sys/types.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace loo::test {

// The built loologic (from LOO_BUILD_DIR, else beside this test binary).
std::filesystem::path GameBinary();
std::filesystem::path SourceDir();

// True when this build runs under AddressSanitizer (the game is built the same way).
bool UnderSanitizer();

struct GameLaunch {
    std::vector<std::string> args;           // after the binary's name
    std::map<std::string, std::string> env;  // added to (or replacing) this process's
    std::string stdinFile;                   // empty: /dev/null
    std::string stdoutFile;                  // empty: a pipe (see GameProcess::ReadLines)
    std::string stderrFile;                  // empty: /dev/null
    std::string cwd;                         // empty: the source tree
};

// The usual headless game on `save`, data files under `dataDir`.
GameLaunch HeadlessGame(const std::string& save, const std::string& dataDir);

struct GameExit {
    bool exited = false;  // by itself; `code` holds the status
    int code = -1;
    int signal = 0;  // the signal that ended it, when not
    bool timedOut = false;
    std::string Describe() const;
};

class GameProcess {
public:
    explicit GameProcess(const GameLaunch& launch);
    ~GameProcess();  // kills a child still running
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    pid_t pid() const { return m_pid; }
    // Reads answer lines from the pipe for up to `seconds`, or until `untilLines` complete
    // lines have arrived in all; false when the child closed its output.
    bool ReadLines(double seconds, size_t untilLines = SIZE_MAX);
    // Every complete line read so far.
    const std::vector<std::string>& Lines() const { return m_lines; }
    void Kill();
    // Waits for the end (killing it after `timeout` seconds), then drains the pipe.
    GameExit Wait(double timeout);

private:
    pid_t m_pid = -1;
    int m_out = -1;
    std::string m_partial;
    std::vector<std::string> m_lines;
    std::optional<GameExit> m_exit;
};

// Runs to the end; the exit as it happened.
GameExit RunGame(const GameLaunch& launch, double timeout);

// Every key of a save file with its value (ints as numbers), read through the engine's store.
// Nothing when the store could not open it.
std::optional<std::map<std::string, nlohmann::json>> ReadSave(const std::string& path);
// Files the store set aside as damaged next to `path` (`<path>.broken-N`).
std::vector<std::string> BrokenSaves(const std::string& path);

std::string ReadText(const std::string& file);
void WriteText(const std::string& file, const std::string& text);
// An AddressSanitizer or UndefinedBehaviorSanitizer report in a log.
bool HasSanitizerReport(const std::string& log);
std::string Tail(const std::string& text, size_t lines);
// A driver script's commands, one JSON object a line; blank lines and "//" comments skipped.
std::vector<nlohmann::json> ScriptCommands(const std::filesystem::path& file);

}  // namespace loo::test
