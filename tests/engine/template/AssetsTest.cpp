/*
 * Checks how asset names become files and which names count as existing. The tests put small files
 * into temporary folders, register those as asset roots, and ask Templates and AssetKinds about
 * them. Roots and kinds are process-wide state, so a test that adds one takes it away again before
 * it ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/engine/template/TemplateFixture.h"
#include "tests/support/TestWorld.h"

namespace loo::test {
namespace {

using Assets = TemplateTest;
namespace fs = std::filesystem;

// Folders come first because ofstream creates none. The temporary stream closes at the end of its
// statement, so the text is on disk when this returns.
void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

TEST_F(Assets, LaterRootsAreSearchedAfterTheFirst) {
    TempDir extra;
    Write(extra.path() / "Sound/beep.wav", "x");
    Write(extra.path() / "Wired/Button.json", "{}");  // shadowed by the first root
    Templates::AddAssetRoot(extra.path().string());
    EXPECT_EQ(Templates::AssetFile("Sound/beep", ".wav"), (extra.path() / "Sound/beep.wav").string());
    EXPECT_EQ(Templates::AssetFile("Wired/Button"), FixtureRoot() + "/Wired/Button.json");
    EXPECT_EQ(Templates::AssetFile("Sound/none", ".wav"), "");
    EXPECT_TRUE(AssetKinds::Exists("sound", "Sound/beep"));
    // Once the root is gone the earlier hit must not be remembered.
    Templates::RemoveAssetRoot(extra.path().string());
    EXPECT_FALSE(AssetKinds::Exists("sound", "Sound/beep"));
}

TEST_F(Assets, OnlyPlainRelativePathsAreLookedUp) {
    // Some of these would reach the real Button.json if simply joined to the root, so the empty
    // result must come from the form of the path.
    for (const char* p : {"../fixtures/Wired/Button", "/etc/passwd", "Wired/../Wired/Button", "Wired//Button",
                          "Wired\\Button", "./Wired/Button", "", "Wired/"})
        EXPECT_EQ(Templates::AssetFile(p), "") << p;
    EXPECT_NE(Templates::AssetFile("Wired/Button"), "");
}

TEST_F(Assets, KindsCanBeAddedAndUnknownKindsPass) {
    EXPECT_TRUE(AssetKinds::Exists("template", "Wired/Button"));
    EXPECT_FALSE(AssetKinds::Exists("template", "Wired/Nothing"));
    EXPECT_FALSE(AssetKinds::Exists("sprite", "Sound/click"));
    // True for an unknown kind says nothing about the asset; Known tells the two cases apart.
    EXPECT_TRUE(AssetKinds::Exists("no-such-kind", "anything"));
    AssetKinds::Register("voice", [](const std::string& p) { return p == "Hello"; });
    EXPECT_TRUE(AssetKinds::Known("voice"));
    EXPECT_TRUE(AssetKinds::Exists("voice", "Hello"));
    EXPECT_FALSE(AssetKinds::Exists("voice", "Bye"));
    // A null checker unregisters the kind.
    AssetKinds::Register("voice", nullptr);
    EXPECT_FALSE(AssetKinds::Known("voice"));
}

TEST_F(Assets, ListAllSkipsDataFolders) {
    auto all = Templates::ListAll();
    auto has = [&](const char* p) { return std::find(all.begin(), all.end(), p) != all.end(); };
    EXPECT_TRUE(has("Wired/Button"));
    EXPECT_TRUE(has("Scenes/A"));
    EXPECT_TRUE(has("Bad/Malformed")) << "a broken file is still a template to lint";
    EXPECT_FALSE(has("Config/Settings"));
    EXPECT_FALSE(has("Data/table")) << "folder marked with .notemplates";
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
}

TEST_F(Assets, AChangedFileIsReadAgain) {
    TempDir dir;
    Templates::SetAssetRoot(dir.path().string());
    Write(dir.path() / "T.json", R"({"name": "One"})");
    World w;
    GameObject* a = Templates::Instantiate(w, "T", {.cloneSuffix = false});
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "One");
    // The new text is three characters longer, so the file's size changes even if both writes
    // share a timestamp.
    Write(dir.path() / "T.json", R"({"name": "Second"})");
    GameObject* b = Templates::Instantiate(w, "T", {.cloneSuffix = false});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->name(), "Second");
}

}  // namespace
}  // namespace loo::test
