// The start-up scene in the real binary: splash, background load of the game
// scene, consent, and the hand-over to the home screen.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/support/Process.h"
#include "tests/support/TestWorld.h"

namespace loo::test {
namespace {

const auto Quote = ShellQuote;

struct Launch : ::testing::Test {
    void SetUp() override {
        const char* build = std::getenv("LOO_BUILD_DIR");
        std::filesystem::path bin = build && *build
                                        ? std::filesystem::path(build)
                                        : std::filesystem::read_symlink("/proc/self/exe").parent_path();
        binary = (bin / "loologic").string();
        ASSERT_TRUE(std::filesystem::exists(binary)) << binary << " is not built";
    }
    // No --scene: the start scene of the settings file.
    int Run(const std::string& script, const std::string& channel) {
        std::string cmd = "timeout 60 " + Quote(binary) + " --headless --channel " + channel + " --save " +
                          Quote(dir / "save.db") + " --data-dir " + Quote(dir / "data") + " --script " +
                          Quote(std::string(LOO_SOURCE_DIR) + "/tests/game/scripts/" + script) + " > " +
                          Quote(dir / "out") + " 2> " + Quote(dir / "err");
        int raw = std::system(cmd.c_str());
        answers.clear();
        std::ifstream in(dir / "out");
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) answers.push_back(nlohmann::json::parse(line, nullptr, false));
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::string Err() const {
        std::ifstream in(dir / "err");
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::string binary;
    TempDir dir;
    std::vector<nlohmann::json> answers;
};

TEST_F(Launch, TheSplashHandsOverToTheHomeScreen) {
    int status = Run("launch_to_home.jsonl", "GooglePlay");
    ASSERT_FALSE(answers.empty());
    ASSERT_EQ(status, 0) << "last answer: " << answers.back().dump();
    ASSERT_EQ(answers.size(), 10u);
    // Consent needs no dialog here; the adapters and the anti-addiction check ran.
    EXPECT_EQ(answers[9]["value"], 100);
    std::string err = Err();
    EXPECT_NE(err.find("scene Game loaded from Scenes/Game"), std::string::npos);
    EXPECT_EQ(err.find("could not be loaded"), std::string::npos);
}

TEST_F(Launch, AVantuBuildAsksForConsentOnceAndEntersTheGame) {
    int status = Run("launch_consent_vantu.jsonl", "Vantu");
    ASSERT_FALSE(answers.empty());
    ASSERT_EQ(status, 0) << "last answer: " << answers.back().dump();
    ASSERT_EQ(answers.size(), 13u);
    EXPECT_EQ(answers[12]["value"]["showPrivacy"], 1);
    // No signing secret in the repository's settings: the check is skipped, said once.
    EXPECT_NE(Err().find("the version check is skipped"), std::string::npos);
}

}  // namespace
}  // namespace loo::test
