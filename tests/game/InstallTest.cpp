// The installed game: `cmake --install` into a scratch prefix, and the .deb that
// CPack makes, each started headless from where it landed, far from the source tree.
#include <gtest/gtest.h>

#include "tests/support/Process.h"
#include "tests/support/TestWorld.h"

namespace loo::test {
namespace {

namespace fs = std::filesystem;

const auto Quote = ShellQuote;
const auto Slurp = ReadText;

struct Installed : ::testing::Test {
    void SetUp() override {
        const char* b = std::getenv("LOO_BUILD_DIR");
        // There is no fallback here: the tests need the configured build tree itself, for cmake
        // --install and for CPack.
        ASSERT_TRUE(b && *b) << "LOO_BUILD_DIR is not set";
        build = b;
        ASSERT_TRUE(fs::exists(build / "CPackConfig.cmake")) << "not a configured build: " << build;
    }
    // Runs a shell command with the asset overrides cleared, output to files in dir.
    int Sh(const std::string& cmd) {
        // With the overrides left in place the game could load assets from elsewhere and hide a
        // file missing from the install. The command must be a single one, since env and the
        // redirections apply to just that. Each call overwrites out and err, so read them before
        // the next.
        return RunShell("env -u LOO_ASSETS -u LOO_GENERATED_DIR " + cmd + " > " + Quote(dir / "out") + " 2> " +
                        Quote(dir / "err"));
    }
    // Plays the first level's solution with the game found under prefix.
    void PlaysFrom(const fs::path& prefix) {
        fs::path bin = prefix / "bin" / "loologic";
        ASSERT_TRUE(fs::exists(bin)) << bin;
        fs::path replay = fs::path(LOO_SOURCE_DIR) / "tests/replays/L_Guide.jsonl";
        int rc = Sh("timeout 120 " + Quote(bin) + " --headless --save " + Quote(dir / "save.db") +
                    " --data-dir " + Quote(dir / "data") + " --script " + Quote(replay));
        std::string err = Slurp(dir / "err");
        // Shows only the end of a long log: of 5000 characters, those from 2000 on.
        ASSERT_EQ(rc, 0) << err.substr(err.size() > 3000 ? err.size() - 3000 : 0);
        // It read its own data, not the source tree's.
        EXPECT_NE(err.find("assets " + (prefix / "share/loologic/assets").string()), std::string::npos) << err;
        // The exit status has already been found to be 0, so missing sounds are looked for in the
        // log.
        EXPECT_EQ(err.find("audio: no sound"), std::string::npos) << "a sound went missing: " << err;
    }
    fs::path build;
    TempDir dir;
};

TEST_F(Installed, CmakeInstallGivesAGameThatRunsFromItsPrefix) {
    fs::path prefix = dir.path() / "prefix";
    ASSERT_EQ(Sh("cmake --install " + Quote(build) + " --prefix " + Quote(prefix)), 0) << Slurp(dir / "err");
    for (const char* f : {"bin/loologic", "share/applications/loologic.desktop",
                          "share/icons/hicolor/scalable/apps/loologic.svg",
                          "share/loologic/assets/Config/Settings.json", "share/loologic/generated/Sound/Jump.wav"})
        EXPECT_TRUE(fs::exists(prefix / f)) << f;
    std::string desktop = Slurp(prefix / "share/applications/loologic.desktop");
    EXPECT_NE(desktop.find("Exec=loologic"), std::string::npos);
    EXPECT_NE(desktop.find("Icon=loologic"), std::string::npos);

    // Moved elsewhere, it still finds everything: paths are relative to the binary.
    fs::path moved = dir.path() / "moved";
    // Renaming leaves nothing at the old prefix, so a path fixed at install time would now fail.
    fs::rename(prefix, moved);
    PlaysFrom(moved);

    ASSERT_EQ(Sh(Quote(moved / "bin/loologic") + " --version"), 0);
    // Searching backwards from position 0 can only match at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(Slurp(dir / "out").rfind("loologic ", 0), 0u) << Slurp(dir / "out");
    ASSERT_EQ(Sh(Quote(moved / "bin/loologic") + " --help"), 0);
    EXPECT_NE(Slurp(dir / "out").find("--headless"), std::string::npos);
    // An unknown option has an exit status of its own, 2, and the message must name the option.
    EXPECT_EQ(Sh(Quote(moved / "bin/loologic") + " --no-such-option"), 2);
    EXPECT_NE(Slurp(dir / "err").find("--no-such-option"), std::string::npos);
}

TEST_F(Installed, TheDebPackageNamesItsDependenciesAndRuns) {
    // Goes straight to system because command is built into the shell, so env in Sh could not run
    // it.
    if (std::system("command -v dpkg-deb > /dev/null && command -v dpkg-shlibdeps > /dev/null") != 0)
        GTEST_SKIP() << "dpkg tools are not installed";
    fs::path out = dir.path() / "pkg";
    ASSERT_EQ(Sh("cpack -G DEB -B " + Quote(out) + " --config " + Quote(build / "CPackConfig.cmake")), 0)
        << Slurp(dir / "out") << Slurp(dir / "err");
    // The package's full file name is not assumed; the extension finds it.
    fs::path deb;
    for (auto& e : fs::directory_iterator(out))
        if (e.path().extension() == ".deb") deb = e.path();
    ASSERT_FALSE(deb.empty()) << "no .deb in " << out;

    ASSERT_EQ(Sh("dpkg-deb -f " + Quote(deb) + " Depends"), 0);
    std::string depends = Slurp(dir / "out");
    // Only part of each entry has to match, so version suffixes and constraints after a name do
    // not matter. The font is not a linked library, so examining the binary's libraries would not
    // reveal it.
    for (const char* pkg : {"libsdl2-2.0-0", "libbox2d", "libsqlite3-0", "libopenal1", "librsvg2-2",
                            "libcurl4", "fonts-wqy-microhei"})
        EXPECT_NE(depends.find(pkg), std::string::npos) << pkg << " missing from: " << depends;

    fs::path root = dir.path() / "root";
    // Unpacks the files without installing the package, so it needs no root rights and leaves the
    // system's package database alone. The package's prefix is then usr below this directory.
    ASSERT_EQ(Sh("dpkg-deb -x " + Quote(deb) + " " + Quote(root)), 0) << Slurp(dir / "err");
    EXPECT_TRUE(fs::exists(root / "usr/share/applications/loologic.desktop"));
    PlaysFrom(root / "usr");
}

}  // namespace
}  // namespace loo::test
