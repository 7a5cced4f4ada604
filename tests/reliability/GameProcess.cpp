/*
 * Forks and execs the game with prepared arguments, environment and file descriptors, gathers its
 * output lines and reports how it ended. The constructor starts the child, ReadLines turns pipe
 * bytes into complete lines, and Wait alternates draining with polling for the end, then stores
 * the result in m_exit. That stored result tells Kill and the destructor that the child is already
 * dealt with. The free functions around the class prepare launches and read back what a run left:
 * saves, set-aside files, logs and scripts.
 */
#include "tests/reliability/GameProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"

extern char** environ;

namespace loo::test {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path GameBinary() {
    const char* build = std::getenv("LOO_BUILD_DIR");
    // An empty LOO_BUILD_DIR counts as unset.
    fs::path dir = build && *build ? fs::path(build) : fs::read_symlink("/proc/self/exe").parent_path();
    return dir / "loologic";
}

fs::path SourceDir() {
    return fs::path(LOO_SOURCE_DIR);
}

// GCC defines a macro for this, while Clang answers through __has_feature. That test sits in a
// nested #if because a preprocessor without __has_feature could not parse the call.
bool UnderSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

GameLaunch HeadlessGame(const std::string& save, const std::string& dataDir) {
    GameLaunch l;
    l.args = {"--headless", "--scene", "Scenes/Game", "--save", save, "--data-dir", dataDir};
    // With these drivers the run needs neither a display nor a sound device.
    l.env = {{"SDL_VIDEODRIVER", "dummy"}, {"ALSOFT_DRIVERS", "null"}};
    return l;
}

std::string GameExit::Describe() const {
    // Checked first because Wait ends an overdue child with SIGKILL, which would otherwise read as
    // an ordinary death by signal.
    if (timedOut) return "timed out";
    if (exited) return "exit status " + std::to_string(code);
    return std::string("killed by signal ") + strsignal(signal);
}

namespace {

int OpenOr(const std::string& file, int flags, const char* fallback) {
    // Close-on-exec keeps the original descriptor out of the game; the mode matters only when
    // O_CREAT makes the file.
    return open(file.empty() ? fallback : file.c_str(), flags | O_CLOEXEC, 0644);
}

}  // namespace

GameProcess::GameProcess(const GameLaunch& launch) {
    // Everything the child needs is built before fork: after it only exec-safe calls.
    const std::string binary = GameBinary().string();
    std::vector<std::string> argStore{binary};
    argStore.insert(argStore.end(), launch.args.begin(), launch.args.end());
    std::vector<char*> argv;
    // These pointers lead into argStore's strings, so argStore must not change from here until
    // execve. envp depends on envStore in the same way.
    for (auto& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::map<std::string, std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string kv = *e;
        // Splitting at the first '=' keeps later ones in the value: "A=b=c" becomes key "A" with
        // value "b=c".
        auto eq = kv.find('=');
        if (eq != std::string::npos) env[kv.substr(0, eq)] = kv.substr(eq + 1);
    }
    // Applied after the inherited variables so that the launch's value wins for a shared key.
    for (auto& [k, v] : launch.env) env[k] = v;
    std::vector<std::string> envStore;
    for (auto& [k, v] : env) envStore.push_back(k + "=" + v);
    std::vector<char*> envp;
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string cwd = launch.cwd.empty() ? SourceDir().string() : launch.cwd;

    int in = OpenOr(launch.stdinFile, O_RDONLY, "/dev/null");
    int err = OpenOr(launch.stderrFile, O_WRONLY | O_CREAT | O_TRUNC, "/dev/null");
    int out = -1;
    int pipeFds[2] = {-1, -1};
    if (launch.stdoutFile.empty()) {
        if (pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
        out = pipeFds[1];
    } else {
        out = OpenOr(launch.stdoutFile, O_WRONLY | O_CREAT | O_TRUNC, "/dev/null");
    }
    if (in < 0 || err < 0 || out < 0) throw std::runtime_error("cannot open the child's files");

    m_pid = fork();
    if (m_pid < 0) throw std::runtime_error("fork failed");
    if (m_pid == 0) {
        // _exit skips the exit handlers and stdio buffers copied from the test process. Wait
        // reports a failed chdir as exit status 126 and a failed execve as 127.
        if (chdir(cwd.c_str()) != 0) _exit(126);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        execve(binary.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    close(in);
    close(err);
    // The parent must drop its copy of the pipe's write end, or ReadLines would never see end of
    // file.
    close(out);
    // Stays -1 when stdout goes to a file, which makes ReadLines return false at once.
    m_out = pipeFds[0];
}

GameProcess::~GameProcess() {
    // Killing alone would leave a zombie, so Wait follows to reap the child.
    if (!m_exit) {
        Kill();
        Wait(30);
    }
    if (m_out >= 0) close(m_out);
}

bool GameProcess::ReadLines(double seconds, size_t untilLines) {
    if (m_out < 0) return false;
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    char buf[65536];
    // The count covers all lines since the start, not just this call's, and one read can carry it
    // past untilLines.
    while (m_lines.size() < untilLines) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left < 0) return true;
        pollfd p{m_out, POLLIN, 0};
        int r = poll(&p, 1, int(left));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return true;
        ssize_t n = read(m_out, buf, sizeof buf);
        if (n <= 0) return false;
        m_partial.append(buf, size_t(n));
        // An unfinished line stays in m_partial for the next read: "ab\ncd" yields the line "ab"
        // and keeps "cd".
        for (size_t nl; (nl = m_partial.find('\n')) != std::string::npos;) {
            m_lines.push_back(m_partial.substr(0, nl));
            m_partial.erase(0, nl + 1);
        }
    }
    return true;
}

void GameProcess::Kill() {
    // Once Wait has reaped the child, the system may give its pid to another process, hence the
    // m_exit check.
    if (m_pid > 0 && !m_exit) kill(m_pid, SIGKILL);
}

GameExit GameProcess::Wait(double timeout) {
    // A child can be reaped only once, so later calls return the stored result.
    if (m_exit) return *m_exit;
    GameExit e;
    const auto end = Clock::now() + std::chrono::duration<double>(timeout);
    int status = 0;
    for (;;) {
        // Keep the pipe drained so a chatty child cannot block on a full one.
        if (m_out >= 0) ReadLines(0.01);
        pid_t r = waitpid(m_pid, &status, WNOHANG);
        if (r == m_pid) break;
        if (r < 0 && errno != EINTR) break;
        // The loop goes on after the kill because the child still has to be reaped; timedOut keeps
        // the signal from being sent twice.
        if (Clock::now() > end && !e.timedOut) {
            e.timedOut = true;
            kill(m_pid, SIGKILL);
        }
        if (m_out < 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Output written just before the end may still sit in the pipe. The zero-timeout poll stops
    // the loop when nothing is waiting, even if another process holds the write end open.
    while (m_out >= 0 && ReadLines(0.05)) {
        pollfd p{m_out, POLLIN, 0};
        if (poll(&p, 1, 0) <= 0) break;
    }
    if (WIFEXITED(status)) {
        e.exited = true;
        e.code = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        e.signal = WTERMSIG(status);
    }
    m_exit = e;
    return e;
}

GameExit RunGame(const GameLaunch& launch, double timeout) {
    GameProcess p(launch);
    return p.Wait(timeout);
}

std::optional<std::map<std::string, nlohmann::json>> ReadSave(const std::string& path) {
    SaveStore store;
    if (!store.Open(path)) return std::nullopt;
    std::map<std::string, nlohmann::json> out;
    for (auto& e : store.All()) {
        if (e.IsInt())
            out[e.key] = std::get<int>(e.value);
        else
            out[e.key] = std::get<std::string>(e.value);
    }
    store.Close();
    return out;
}

std::vector<std::string> BrokenSaves(const std::string& path) {
    std::vector<std::string> out;
    fs::path p(path);
    std::error_code ec;
    const std::string prefix = p.filename().string() + ".broken";
    // With the error code overload, a folder that cannot be opened gives an empty list instead of
    // an exception.
    for (auto& e : fs::directory_iterator(p.parent_path(), ec))
        if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path().string());
    return out;
}

std::string ReadText(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteText(const std::string& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + file);
}

bool HasSanitizerReport(const std::string& log) {
    return log.find("ERROR: AddressSanitizer") != std::string::npos ||
           log.find("ERROR: LeakSanitizer") != std::string::npos ||
           log.find("runtime error:") != std::string::npos;
}

// Steps back one newline per line wanted, ignoring a final one. For "a\nb\nc\n" and 2 lines, pos
// goes 5, 3, 1, and the result is "b\nc\n"; a shorter text comes back whole.
std::string Tail(const std::string& text, size_t lines) {
    size_t pos = text.size();
    if (pos > 0 && text[pos - 1] == '\n') --pos;
    for (size_t n = 0; n < lines; ++n) {
        size_t nl = pos == 0 ? std::string::npos : text.rfind('\n', pos - 1);
        if (nl == std::string::npos) return text;
        pos = nl;
    }
    return text.substr(pos + 1);
}

// SuddenDeathTest pairs entry i with the game's answer line i, so what is skipped here must match
// what the game leaves unanswered. A malformed line throws from parse.
std::vector<nlohmann::json> ScriptCommands(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line.compare(first, 2, "//") == 0) continue;
        out.push_back(nlohmann::json::parse(line));
    }
    return out;
}

}  // namespace loo::test
