/*
 * Runs the loo_lint program as a child process and checks its exit status and printed lines.
 * RunLint finds the executable, builds a shell command and collects the output. One test points it
 * at the game's own assets, the other at a temporary folder that gains good files and then a
 * faulty one, so each run sees what the earlier steps wrote.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/engine/template/TemplateFixture.h"
#include "tests/support/TestWorld.h"

namespace loo::test {
namespace {

using Lint = TemplateTest;

// A status of -1 means there is no exit code: the tool was not found, could not be started, or did
// not exit normally.
struct LintRun {
    int status = -1;
    std::string out;
};

// The tool links the game's types, not this binary's: its fixtures use engine types only.
LintRun RunLint(const std::string& root, const std::string& args) {
    // Both executables land in the build folder; LOO_BUILD_DIR names it when set.
    const char* dir = std::getenv("LOO_BUILD_DIR");
    // With an error code, read_symlink returns an empty path on failure instead of throwing.
    std::error_code ec;
    std::filesystem::path beside = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    std::string exe = (dir && *dir ? std::filesystem::path(dir) : beside).string() + "/loo_lint";
    LintRun r;
    if (!std::filesystem::exists(exe)) return r;
    // The arguments stay unquoted so that the shell splits "Good /x/S.json" into two. Only
    // standard output is kept.
    std::string cmd = "'" + exe + "' --root '" + root + "' " + args + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) r.out += buf;
    // pclose returns a wait status, not the exit code, so it has to be unpacked.
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// Every template the game ships must load: a level-data fault fails here first.
// The tool links every component library of the game; this binary does not.
TEST_F(Lint, EveryShippedTemplateIsClean) {
    LintRun r = RunLint(std::string(LOO_SOURCE_DIR) + "/assets", "");
    ASSERT_NE(r.status, -1) << "build the loo_lint target first";
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
}

TEST_F(Lint, ToolPrintsOneLinePerFaultAndFailsOnAny) {
    TempDir dir;
    auto write = [&](const std::string& name, const std::string& text) {
        std::filesystem::create_directories((dir.path() / name).parent_path());
        std::ofstream(dir / name) << text;
    };
    LintRun empty = RunLint(dir.path().string(), "");
    ASSERT_NE(empty.status, -1) << "build the loo_lint target first";
    EXPECT_EQ(empty.status, 0) << "nothing to check is not a fault";

    write("Good.json",
          R"({"name": "Good", "components": [{"type": "Behaviour", "fields": {"enabled": false}}]})");
    write("Scenes/S.json", R"({"scene": "S", "objects": [{"id": "g", "template": "Good"}]})");
    // Not a valid template, yet the run must stay silent because this folder holds data.
    write("Config/Settings.json", R"({"not": "a template"})");
    LintRun good = RunLint(dir.path().string(), "");
    EXPECT_EQ(good.status, 0) << good.out;
    EXPECT_EQ(good.out, "");

    write("Bad/Two.json", R"({"name": "Two", "children": [{"name": "Kid", "components": [
        {"type": "Behaviour", "fields": {"enabled": 3}}, {"type": "Nothing"}]}]})");
    LintRun bad = RunLint(dir.path().string(), "");
    EXPECT_EQ(bad.status, 1);
    // The unknown type at index 1 comes before the bad value at index 0, so component types are
    // checked ahead of field values.
    EXPECT_EQ(bad.out,
              "Bad/Two: Two/Kid: components[1](Nothing): unknown component type Nothing\n"
              "Bad/Two: Two/Kid: components[0](Behaviour).enabled: expected a bool\n");

    // A file can be named by template path or by its full path under the root.
    LintRun named = RunLint(dir.path().string(), "Good " + (dir.path() / "Scenes/S.json").string());
    EXPECT_EQ(named.status, 0) << named.out;
    LintRun outside = RunLint(dir.path().string(), "/tmp/elsewhere.json");
    EXPECT_EQ(outside.status, 1);
}

}  // namespace
}  // namespace loo::test
