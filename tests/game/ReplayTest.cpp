// Every recorded level solution under tests/replays/ played by the real binary from a fresh save.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/Process.h"
#include "tests/support/TestWorld.h"

namespace loo::test {
namespace {

namespace fs = std::filesystem;

// Points into the source tree, so replays are neither copied to the build nor tied to the working
// directory. ReplayFiles returns bare file names, and the test joins them to this folder again for
// checking and for playing.
fs::path ReplayDir() { return fs::path(LOO_SOURCE_DIR) / "tests" / "replays"; }

std::vector<std::string> ReplayFiles() {
    std::vector<std::string> out;
    // With the error code a missing folder gives an empty list; an exception would strike while
    // the tests are still being registered.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(ReplayDir(), ec))
        if (e.is_regular_file() && e.path().extension() == ".jsonl") out.push_back(e.path().filename().string());
    // Directory order is unspecified; sorting keeps the order of the tests stable.
    std::sort(out.begin(), out.end());
    return out;
}

// The length is compared first because the subtraction would wrap around for an s shorter than
// tail.
bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

const auto Quote = ShellQuote;

// The script's commands, without blank lines and comments.
std::vector<nlohmann::json> Commands(const fs::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line.compare(first, 2, "//") == 0) continue;
        // A line that does not parse is kept as a discarded value, so the caller can report it.
        out.push_back(nlohmann::json::parse(line, nullptr, false));
    }
    return out;
}

std::string LastLines(const std::string& file, size_t n) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::string out;
    // With 20 lines and n = 3 this starts at index 17; a file of n lines or fewer is returned
    // whole.
    for (size_t i = lines.size() > n ? lines.size() - n : 0; i < lines.size(); ++i) out += lines[i] + "\n";
    return out;
}

// What a replay's last command must claim: a won level, or for .lose replays a lost one.
void ExpectEndsWithOutcome(const std::string& name, const std::vector<nlohmann::json>& cmds) {
    // A failed ASSERT leaves only this helper; the test that called it goes on to play the replay.
    ASSERT_FALSE(cmds.empty()) << name << " is empty";
    const auto& last = cmds.back();
    ASSERT_FALSE(last.is_discarded()) << name << ": the last line is not JSON";
    std::string verb = last.value("do", "");
    ASSERT_TRUE(verb == "until" || verb == "expect") << name << " must end by checking the outcome";
    ASSERT_TRUE(last.contains("state")) << name << " must end with a state check";
    const auto& state = last["state"];
    ASSERT_TRUE(state.contains("gameResult")) << name << " must check gameResult";
    // A name ending in .lose.jsonl requires gameResult to be false; any other requires true.
    bool lose = EndsWith(name, ".lose.jsonl");
    EXPECT_EQ(state["gameResult"], !lose) << name << (lose ? " must end with a loss" : " must end with a win");
    if (state.contains("gameState")) {
        EXPECT_EQ(state["gameState"], "GameOver") << name;
    }
}

class Replay : public ::testing::TestWithParam<std::string> {};

TEST_P(Replay, PlaysToItsOutcome) {
    const std::string name = GetParam();
    const auto cmds = Commands(ReplayDir() / name);
    for (const auto& c : cmds) ASSERT_FALSE(c.is_discarded()) << name << " has a line that is not JSON";
    ExpectEndsWithOutcome(name, cmds);

    const char* build = std::getenv("LOO_BUILD_DIR");
    fs::path bin = build && *build ? fs::path(build) : fs::read_symlink("/proc/self/exe").parent_path();
    const std::string binary = (bin / "loologic").string();
    ASSERT_TRUE(fs::exists(binary)) << binary << " is not built";

    TempDir dir;
    std::string cmd = "timeout 120 " + Quote(binary) + " --headless --scene Scenes/Game --save " +
                      Quote(dir / "save.db") + " --data-dir " + Quote(dir / "data") + " --script " +
                      Quote((ReplayDir() / name).string()) + " > " + Quote(dir / "out") + " 2> " +
                      Quote(dir / "err");
    int raw = std::system(cmd.c_str());
    // A process ended by a signal has no exit code and counts as -1, so it fails too.
    int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    EXPECT_EQ(status, 0) << name << " (124 is the timeout)\nlast answers:\n"
                         << LastLines(dir / "out", 3) << "log tail:\n"
                         << LastLines(dir / "err", 15);
}

// GoogleTest accepts only letters, digits and underscores here: L_Guide.lose.jsonl would become
// L_Guide_lose. Two files whose names differ only in replaced characters would clash.
std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
    std::string n;
    for (char c : info.param.substr(0, info.param.size() - std::string(".jsonl").size()))
        n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return n;
}

// The folder is read when the test program starts, so a new replay file needs no rebuild.
INSTANTIATE_TEST_SUITE_P(Levels, Replay, ::testing::ValuesIn(ReplayFiles()), TestName);
// Without this line GoogleTest reports a failure when there are no replays.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Replay);

}  // namespace
}  // namespace loo::test
