// The game scene in the real binary, driven the way level replays drive it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/support/Process.h"
#include "tests/support/TestWorld.h"

namespace loo::test {
namespace {

const auto Quote = ShellQuote;

// Reads one JSON value per line. With exceptions off, a malformed line becomes a discarded value
// that stays in the list, so it still counts when a test checks the number of answers.
std::vector<nlohmann::json> Answers(const std::string& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(nlohmann::json::parse(line, nullptr, false));
    return out;
}

struct GameBinary : ::testing::Test {
    void SetUp() override {
        // An empty variable is treated like an unset one: the game is then looked for next to the
        // running test program.
        const char* build = std::getenv("LOO_BUILD_DIR");
        std::filesystem::path bin = build && *build
                                        ? std::filesystem::path(build)
                                        : std::filesystem::read_symlink("/proc/self/exe").parent_path();
        binary = (bin / "loologic").string();
        ASSERT_TRUE(std::filesystem::exists(binary)) << binary << " is not built";
    }
    // Plays a script with the save and data kept in the test's own directory. Answers and log go
    // to separate files, so log lines cannot be parsed as answers. A run that exceeds 60 seconds
    // is stopped by timeout, which then exits with 124.
    int Run(const std::string& script) {
        std::string cmd = "timeout 60 " + Quote(binary) + " --headless --scene Scenes/Game --save " +
                          Quote(dir / "save.db") + " --data-dir " + Quote(dir / "data") + " --script " +
                          Quote(std::string(LOO_SOURCE_DIR) + "/tests/game/scripts/" + script) + " > " +
                          Quote(dir / "out") + " 2> " + Quote(dir / "err");
        // system returns a wait status, not the exit code: an exit with 1 arrives as 256 and has
        // to be unpacked. A shell ended by a signal gives -1.
        int raw = std::system(cmd.c_str());
        answers = Answers(dir / "out");
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::string binary;
    TempDir dir;
    std::vector<nlohmann::json> answers;
};

TEST_F(GameBinary, AFreshSaveWinsTheTestLevelAndUnlocksTheNext) {
    int status = Run("win_test_level.jsonl");
    ASSERT_FALSE(answers.empty());
    // The state provider and the level command come from InstallGameDriver, which the app calls.
    ASSERT_EQ(status, 0) << "last answer: " << answers.back().dump();
    // Checked first because the indexes 10 and 11 below rely on it.
    ASSERT_EQ(answers.size(), 12u);
    const auto& state = answers[10]["value"];
    EXPECT_EQ(state["gameState"], "Menu");
    EXPECT_EQ(state["gameResult"], true);
    EXPECT_EQ(state["curLevelTemplateName"], "L_Test");
    EXPECT_EQ(state["curMaxLevelId"], 2);
    ASSERT_TRUE(state["shownPanels"].is_array());
    for (auto& name : state["shownPanels"]) EXPECT_NE(name, "PlayPanel");  // play is over
    EXPECT_EQ(state["toast"], nullptr);
    EXPECT_EQ(state["adShowing"], false);
    // The unlocked level must also be in the saved values, not only in the live state.
    EXPECT_EQ(answers[11]["value"]["CurGameLevel"], 2);
}

TEST_F(GameBinary, ALevelCommandThatLoadsNothingFails) {
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"level_past_the_end.jsonl", "nothing loaded"},
        {"level_missing_template.jsonl", "nothing loaded"},
        {"level_template_path.jsonl", "plain template name"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.script);
        // A refused level has to fail the whole run, not just its own answer.
        EXPECT_EQ(Run(c.script), 1);
        ASSERT_EQ(answers.size(), 2u);
        EXPECT_EQ(answers[1]["ok"], false);
        // The empty default makes an answer without an error text fail this check instead of
        // throwing.
        EXPECT_NE(answers[1].value("error", "").find(c.error), std::string::npos) << answers[1].dump();
    }
}

}  // namespace
}  // namespace loo::test
