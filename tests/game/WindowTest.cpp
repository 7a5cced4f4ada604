// The desktop window in the real binary (SDL's window-less dummy video driver):
// a resize mid-level re-fits the camera and the frame, and the next start
// comes back at the size the player left.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/Process.h"
#include "tests/support/TestWorld.h"

namespace loo::test {
namespace {

namespace fs = std::filesystem;

const auto Quote = ShellQuote;

struct WindowRun : ::testing::Test {
    void SetUp() override {
        binary = GameBinary();
        ASSERT_TRUE(fs::exists(binary)) << binary;
    }
    // Windowed (no --headless), with the settings folder in the scratch dir.
    int Run(const std::string& script, const std::string& extra = "") {
        std::string cmd = "cd " + Quote(dir.path()) + " && SDL_VIDEODRIVER=dummy XDG_CONFIG_HOME=" +
                          Quote(dir / "config") + " timeout 60 " + Quote(binary.string()) +
                          " --scene Scenes/Game --save " + Quote(dir / "save.db") + " --data-dir " +
                          Quote(dir / "data") + " " + extra + " --script " +
                          Quote(std::string(LOO_SOURCE_DIR) + "/tests/game/scripts/" + script) + " > " +
                          Quote(dir / "out") + " 2> " + Quote(dir / "err");
        return RunShell(cmd);
    }
    std::string Slurp(const std::string& name) const { return ReadText(dir / name); }
    fs::path binary;
    TempDir dir;
};

TEST_F(WindowRun, AResizeMidLevelRefitsAndIsRememberedForTheNextStart) {
    ASSERT_EQ(Run("window_resize.jsonl"), 0) << Slurp("out") << Slurp("err");
    EXPECT_NE(Slurp("out").find(R"("size":[1024,768])"), std::string::npos) << Slurp("out");

    auto settings = nlohmann::json::parse(Slurp("config/loologic/settings.json"), nullptr, false);
    ASSERT_TRUE(settings.is_object()) << "no settings file written at quit";
    EXPECT_EQ(settings["window"]["width"], 1024);
    EXPECT_EQ(settings["window"]["height"], 768);

    ASSERT_EQ(Run("window_remembered.jsonl"), 0) << Slurp("out") << Slurp("err");
    // --screen on the command line wins over the remembered size.
    EXPECT_EQ(Run("window_remembered.jsonl", "--screen 1334x750"), 1);
}

}  // namespace
}  // namespace loo::test
