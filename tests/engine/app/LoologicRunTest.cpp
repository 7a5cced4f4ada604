// The real binary, run the way testers and tools run it.
#include <gtest/gtest.h>

#include <algorithm>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/Process.h"
#include "tests/support/TestWorld.h"

namespace loo {
namespace {

// A status of -1 means the command did not exit normally, or was not run.
struct Outcome {
    int status = -1;
    std::string out, err;
    // The newline that ends the last answer adds no empty entry, so the size is the number of
    // answers.
    std::vector<std::string> Lines() const {
        std::vector<std::string> v;
        std::istringstream in(out);
        for (std::string l; std::getline(in, l);) v.push_back(l);
        return v;
    }
};

// A file that cannot be opened reads as an empty string.
std::string Slurp(const std::string& file) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

const auto Quote = test::ShellQuote;

// Finds the built binary, runs it through the shell and collects its exit status and both output
// streams by way of files in a temporary folder. The folder lasts for one test: two runs inside a
// test share the save file, while separate tests start fresh.
class Loologic : public ::testing::Test {
public:
    void SetUp() override {
        // Tests and the game are built into the same folder; LOO_BUILD_DIR may name it too.
        const char* build = std::getenv("LOO_BUILD_DIR");
        // An empty LOO_BUILD_DIR counts as not set.
        std::filesystem::path dirOfBinaries =
            build && *build ? std::filesystem::path(build)
                            : std::filesystem::read_symlink("/proc/self/exe").parent_path();
        binary = (dirOfBinaries / "loologic").string();
        ASSERT_TRUE(std::filesystem::exists(binary)) << binary << " is not built";
    }

    // Runs loologic with a fresh save and data folder unless the arguments name them.
    Outcome Start(std::vector<std::string> args, const std::string& input = "") {
        // Written even when the input is empty, so the program meets end of file instead of the
        // terminal's input. The temporary stream is closed, and so flushed, before the command
        // starts.
        std::ofstream(dir / "stdin") << input;
        // A hung run fails (status 124) instead of hanging the suite.
        // These runs are about the engine's loop: the demo scene, unless a test names another.
        if (std::find(args.begin(), args.end(), "--scene") == args.end()) {
            // The scene goes in front so that the last argument stays last: the usage case with a
            // bare "--date" relies on nothing following it.
            args.insert(args.begin(), {"--scene", "Scenes/Demo"});
        }
        // Each argument is quoted on its own, or the shell would act on it: the ';' in
        // "fill=1;latency=2" would end the command there.
        std::string cmd = "timeout 60 " + Quote(binary);
        for (auto& a : args) cmd += " " + Quote(a);
        cmd += " < " + Quote(dir / "stdin") + " > " + Quote(dir / "stdout") + " 2> " + Quote(dir / "stderr");
        // std::system returns a wait status, not an exit code, so it has to be unpacked before it
        // is compared with 0, 1 or 2.
        int raw = std::system(cmd.c_str());
        Outcome r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = Slurp(dir / "stdout");
        r.err = Slurp(dir / "stderr");
        return r;
    }
    Outcome Script(const std::string& name, std::vector<std::string> more = {}) {
        std::vector<std::string> args{"--headless",
                                      "--save",
                                      dir / "save.db",
                                      "--data-dir",
                                      dir / "data",
                                      "--script",
                                      std::string(LOO_SOURCE_DIR) + "/tests/engine/app/scripts/" + name};
        // Extra arguments go after the script name, so the fixed options keep their values.
        args.insert(args.end(), more.begin(), more.end());
        return Start(args);
    }

    std::string binary;
    test::TempDir dir;
};

TEST_F(Loologic, AGoodScriptAnswersEveryLineAndExitsZero) {
    Outcome r = Script("demo_ok.jsonl");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    auto lines = r.Lines();
    ASSERT_EQ(lines.size(), 9u) << "one answer per command; comments and blank lines get none";
    // rfind with position 0 can match only at the start, which makes it a prefix test.
    for (auto& l : lines) EXPECT_EQ(l.rfind("{\"ok\":true,", 0), 0u) << l;
    EXPECT_EQ(lines.back(), R"({"ok":true,"value":[0.5,0.5,1.0]})");
    EXPECT_NE(r.err.find("scene Demo loaded"), std::string::npos) << "the log goes to stderr";
}

TEST_F(Loologic, AFailingExpectExitsOneWithTheErrorLineLast) {
    Outcome r = Script("demo_expect_fails.jsonl");
    EXPECT_EQ(r.status, 1);
    auto lines = r.Lines();
    // The first line is the answer of the command before the failing one, the second the failure
    // itself.
    ASSERT_EQ(lines.size(), 2u) << "nothing after the failure runs";
    EXPECT_EQ(lines[1], R"({"ok":false,"error":"expect: Demo/SlowSpinner speed: expected 46, got 45.0"})");
    EXPECT_NE(r.err.find("demo_expect_fails.jsonl:2: expect:"), std::string::npos) << r.err;
}

TEST_F(Loologic, ABadCommandAnswersTheExactError) {
    Outcome r = Script("bad_command.jsonl", {"--quiet"});
    EXPECT_EQ(r.status, 1);
    // The time is one thirtieth of a second held as a float and printed with double precision,
    // hence the digits after the 3s.
    EXPECT_EQ(r.out,
              "{\"ok\":true,\"value\":{\"frame\":1,\"time\":0.03333333507180214}}\n"
              "{\"ok\":false,\"error\":\"unknown command \\\"jump\\\"\"}\n");
    EXPECT_EQ(r.err, "") << "--quiet";
}

TEST_F(Loologic, TheSaveCarriesOverToTheNextRunWithTheSameFile) {
    // Asserted because the second run means nothing unless the first one wrote; both use save.db
    // in this test's folder.
    ASSERT_EQ(Script("store_write.jsonl").status, 0);
    Outcome r = Script("store_read.jsonl");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "{\"ok\":true,\"value\":{\"curHatId\":\"crown\",\"curMaxLevelId\":12}}\n");
}

TEST_F(Loologic, TheDriverReadsStandardInputUntilQuit) {
    // Four lines go in and three answers come out. The broken line gets an error and reading goes
    // on, quit is answered, and the wait after it is never reached. Unlike a script, the run still
    // exits with 0 after the failed line.
    Outcome r = Start(
        {"--headless", "--driver", "--save", dir / "save.db", "--data-dir", dir / "data"},
        "{\"do\": \"wait\", \"frames\": 2}\n{oops\n{\"do\": \"quit\"}\n{\"do\": \"wait\", \"frames\": 1}\n");
    EXPECT_EQ(r.status, 0);
    auto lines = r.Lines();
    ASSERT_EQ(lines.size(), 3u) << r.out;
    EXPECT_EQ(lines[0].rfind(R"({"ok":true,"value":{"frame":2,)", 0), 0u);
    EXPECT_EQ(lines[1].rfind(R"({"ok":false,"error":"bad JSON: )", 0), 0u);
    EXPECT_EQ(lines[2], R"({"ok":true,"value":null})");
}

TEST_F(Loologic, BadUsageExitsTwoWithAMessage) {
    // 2023 is not a leap year, so its February 29 is well formed but not a date. The ads message
    // quotes "1;latency=2" as one value: ';' does not separate settings.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--headless", "--date", "2023-02-29"},
         "--date: expected a calendar date YYYY-MM-DD, got \"2023-02-29\""},
        {{"--headless", "--screen", "1334by750"}, "--screen: expected WIDTHxHEIGHT"},
        {{"--headless", "--ads", "fill=1;latency=2"}, "--ads: not a number: \"1;latency=2\""},
        {{"--headless", "--seed", "-3"}, "--seed: expected a whole number"},
        {{"--headless", "--script", dir / "none.jsonl"}, "cannot be read"},
        {{"--headless", "--script", "x", "--driver"}, "--script and --driver do not go together"},
        {{"--headless", "--fly"}, "--fly"},
        {{"--headless", "--date"}, "--date"},
    };
    for (auto& [args, message] : cases) {
        Outcome r = Start(args);
        EXPECT_EQ(r.status, 2) << args.back();
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
        // Usage errors go to stderr alone, so a tool that reads answers from standard output gets
        // no stray text.
        EXPECT_EQ(r.out, "");
    }
}

// A windowed run (SDL's dummy video driver stands in for a display) plays a script
// through the real window loop and exits with the script's status.
TEST_F(Loologic, AWindowedRunPlaysAScriptThroughTheWindowLoop) {
    // The child started by std::system inherits this variable. It stays set in the test process
    // afterwards.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Outcome r = Start({"--save", dir / "save.db", "--data-dir", dir / "data", "--script",
                       std::string(LOO_SOURCE_DIR) + "/tests/engine/app/scripts/demo_ok.jsonl"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("windowed"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace loo
