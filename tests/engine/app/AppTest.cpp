/*
 * Runs an App inside the test process and checks its start-up, save timing, frame loop, script
 * files and line-by-line driver. The tests begin with the headless config and call Start before
 * they use the world, store or driver. The platform factory and added driver commands belong to
 * the classes rather than to one App, so a test that sets one also removes it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/app/App.h"
#include "engine/app/Driver.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "tests/support/TestWorld.h"

namespace loo {
namespace {

class AppRun : public ::testing::Test {
public:
    AppConfig Headless() {
        AppConfig c;
        c.headless = true;
        c.savePath = dir / "save.db";
        c.dataDir = dir / "data";
        c.seed = 42;
        return c;
    }
    std::string Script(const std::string& text) {
        std::string file = dir / "script.jsonl";
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before its path is returned. A second call in one test replaces the first script.
        std::ofstream(file) << text;
        return file;
    }
    test::TempDir dir;
};

TEST_F(AppRun, StartsHeadlessOnTheDemoScene) {
    App app(Headless());
    ASSERT_TRUE(app.Start());
    EXPECT_NE(app.world().FindByPath("Demo/FastSpinner"), nullptr);
    EXPECT_EQ(AppConfig::Get().date, App::kHeadlessDate) << "never the clock";
    EXPECT_EQ(Random::SeedValue(), 42u);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "data"));
    app.Frame();
    EXPECT_FLOAT_EQ(app.world().time().deltaTime, 1.0f / 30.0f);
}

TEST_F(AppRun, WritesReachTheFileAtTheEndOfTheirFrame) {
    App app(Headless());
    ASSERT_TRUE(app.Start());
    app.store().SetInt("keys", 4);
    // A second store sees just what has reached the file: the key is absent before Frame and reads
    // 4 after it.
    SaveStore reader;
    ASSERT_TRUE(reader.Open(dir / "save.db"));
    EXPECT_FALSE(reader.HasKey("keys"));
    reader.Close();
    app.Frame();
    ASSERT_TRUE(reader.Open(dir / "save.db"));
    EXPECT_EQ(reader.GetInt("keys"), 4);
}

TEST_F(AppRun, AStartSceneThatCannotBeLoadedStopsTheStart) {
    AppConfig c = Headless();
    c.scene = "Scenes/NoSuchScene";
    App app(c);
    LogCapture log;
    EXPECT_FALSE(app.Start());
    EXPECT_TRUE(log.Contains("the start scene Scenes/NoSuchScene could not be loaded"));
}

class FakeWindow : public Platform {
public:
    explicit FakeWindow(int open) : m_open(open) {}
    // With m_open at 3 the calls see 0, 1 and 2 and answer true; the fourth sees 3 and answers
    // false, which ends Run after three EndFrame calls.
    bool BeginFrame() override { return begun++ < m_open; }
    void EndFrame() override { ++ended; }
    // Static because the factory hands the window to the App and the test keeps no pointer to it;
    // the counts outlive a window and need a reset.
    static inline int begun = 0, ended = 0;

private:
    int m_open;
};

TEST_F(AppRun, WindowedRunsNeedAWindowModule) {
    AppConfig c = Headless();
    c.headless = false;
    {
        App app(c);
        LogCapture log;
        EXPECT_FALSE(app.Start());
        EXPECT_TRUE(log.Contains("no window module is linked"));
    }
    FakeWindow::begun = FakeWindow::ended = 0;
    App::SetPlatformFactory([](App&) { return std::make_unique<FakeWindow>(3); });
    App app(c);
    ASSERT_TRUE(app.Start());
    EXPECT_EQ(app.Run(), 0) << "closing the window ends the run";
    App::SetPlatformFactory({});
    EXPECT_EQ(FakeWindow::ended, 3);
    EXPECT_EQ(app.world().time().frameCount, 3u);
    EXPECT_FLOAT_EQ(app.world().time().deltaTime, 1.0f / 30.0f) << "the frame rate setting";
}

TEST_F(AppRun, ScriptsSkipCommentsAndStopAtTheFirstFailure) {
    App app(Headless());
    ASSERT_TRUE(app.Start());
    std::ostringstream out;
    // Of these five lines only the two commands are answered. Two frames of 1/30 s give 0.0667 s,
    // printed with the digits of a float widened to double.
    std::string ok = Script(
        "// a comment\r\n"
        "\r\n"
        "{\"do\": \"wait\", \"frames\": 2}\r\n"
        "   // an indented comment\n"
        "{\"do\": \"expect\", \"path\": \"Demo/FastSpinner\", \"field\": \"speed\", \"equals\": 180}\n");
    EXPECT_EQ(app.RunScript(ok, out), 0);
    EXPECT_EQ(
        out.str(),
        "{\"ok\":true,\"value\":{\"frame\":2,\"time\":0.06666667014360428}}\n{\"ok\":true,\"value\":null}\n");

    out.str("");
    std::string failing = Script(
        "{\"do\": \"fly\"}\n"
        "{\"do\": \"wait\", \"frames\": 5}\n");
    LogCapture log;
    EXPECT_EQ(app.RunScript(failing, out), 1);
    EXPECT_EQ(out.str(), "{\"ok\":false,\"error\":\"unknown command \\\"fly\\\"\"}\n");
    EXPECT_EQ(app.world().time().frameCount, 2u) << "nothing after the failure ran";
    EXPECT_TRUE(log.Contains("script.jsonl:1: unknown command \"fly\""));

    out.str("");
    EXPECT_EQ(app.RunScript(Script("{\"do\": \"quit\"}\n{\"do\": \"fly\"}\n"), out), 0) << "quit ends it";
    // RunScript returns 0 for success or quit, 1 for a failed command and 2 for a missing file.
    EXPECT_EQ(app.RunScript(dir / "missing.jsonl", out), 2);
}

TEST_F(AppRun, AGameThatQuitsFailsTheCommandsLeft) {
    App app(Headless());
    ASSERT_TRUE(app.Start());
    ASSERT_TRUE(Driver::AddCommand("exit_game", [](Driver&, const DriverArgs&) {
        App::Current().Quit();
        return nlohmann::json();
    }));
    std::ostringstream out;
    // The command that quits still gets its ok answer; the wait after it is refused, which makes
    // the result 1.
    int rc = app.RunScript(Script("{\"do\": \"exit_game\"}\n{\"do\": \"wait\", \"frames\": 1}\n"), out);
    Driver::RemoveCommand("exit_game");
    EXPECT_EQ(rc, 1);
    EXPECT_EQ(out.str(), "{\"ok\":true,\"value\":null}\n{\"ok\":false,\"error\":\"the game has quit\"}\n");
}

TEST_F(AppRun, TheDriverAnswersEveryLineUntilQuit) {
    App app(Headless());
    ASSERT_TRUE(app.Start());
    // Six lines give four answers: the blank one is skipped and the wait after quit is not
    // reached. Unlike a script, the session goes on after a failed command.
    std::istringstream in(
        "{\"do\": \"fly\"}\n\nnot json\n{\"do\": \"wait\", \"frames\": 1}\n{\"do\": \"quit\"}\n{\"do\": "
        "\"wait\", \"frames\": 1}\n");
    std::ostringstream out;
    EXPECT_EQ(app.RunDriver(in, out), 0);
    std::istringstream lines(out.str());
    std::vector<nlohmann::json> answers;
    for (std::string l; std::getline(lines, l);) answers.push_back(nlohmann::json::parse(l));
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_FALSE(answers[0]["ok"]);
    EXPECT_FALSE(answers[1]["ok"]);
    EXPECT_EQ(answers[2]["value"]["frame"], 1);
    EXPECT_TRUE(answers[3]["ok"]);
    EXPECT_EQ(app.world().time().frameCount, 1u);
}

TEST_F(AppRun, TheFirstLogHasTheStartUpLines) {
    App app(Headless());
    ASSERT_TRUE(app.Start());
    // The driver has to be collecting log lines before Start loads the scene, or this line would
    // be lost.
    auto lines = app.driver().Execute({{"do", "log"}})["value"];
    bool found = false;
    for (auto& l : lines)
        found = found || l.get<std::string>().find("scene Demo loaded") != std::string::npos;
    EXPECT_TRUE(found) << lines;
}

}  // namespace
}  // namespace loo
