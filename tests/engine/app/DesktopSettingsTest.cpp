// The player's desktop settings file: round trip, damage, clamping, key binding.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/app/DesktopSettings.h"
#include "engine/core/Log.h"
#include "tests/support/TestWorld.h"

namespace loo::test {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& p, const std::string& text) {
    std::ofstream(p) << text;
}

TEST(DesktopSettings, RoundTripsEveryValueThroughANewFolder) {
    TempDir dir;
    DesktopSettings s;
    s.windowWidth = 1600;
    s.windowHeight = 900;
    s.windowX = 40;
    s.windowY = 60;
    s.fullscreen = true;
    s.musicVolume = 0.25f;
    s.effectsVolume = 0.5f;
    s.BindKey("Jump", "K");
    fs::path file = dir.path() / "deep" / "loologic" / "settings.json";
    ASSERT_TRUE(s.Save(file.string()));
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
    EXPECT_EQ(DesktopSettings::Load(file.string()), s);
    // No remembered place: centred again.
    s.windowX = DesktopSettings::kCentred;
    ASSERT_TRUE(s.Save(file.string()));
    EXPECT_EQ(DesktopSettings::Load(file.string()).windowY, DesktopSettings::kCentred);
}

TEST(DesktopSettings, BadFilesGiveDefaultsOrTheirReadableValues) {
    TempDir dir;
    const DesktopSettings defaults;
    struct Case {
        const char* text;
        DesktopSettings expected;
    };
    DesktopSettings partial;
    partial.windowWidth = 1024;  // height had the wrong type: kept at its default
    partial.musicVolume = 0;     // clamped up from -3
    partial.effectsVolume = 1;   // clamped down from 7
    DesktopSettings tiny;
    tiny.windowWidth = 320;
    tiny.windowHeight = 180;
    const Case cases[] = {
        {"", defaults},
        {"{not json", defaults},
        {"[1, 2]", defaults},
        {R"({"window": {"width": 1024, "height": "tall"}, "volume": {"music": -3, "effects": 7}})", partial},
        {R"({"window": {"width": 1, "height": -5}})", tiny},
        // An action with no key keeps its defaults; unknown actions are ignored.
        {R"({"keys": {"Jump": [], "Left": [""], "Fly": ["F"]}})", defaults},
    };
    for (const Case& c : cases) {
        fs::path file = dir / "settings.json";
        Write(file, c.text);
        LogCapture log;
        EXPECT_EQ(DesktopSettings::Load(file.string()), c.expected) << c.text;
    }
    EXPECT_EQ(DesktopSettings::Load(dir / "missing.json"), defaults);
}

TEST(DesktopSettings, BindingAKeyTakesItFromOtherActionsButNeverLeavesOneEmpty) {
    DesktopSettings s;
    s.keys["Left"] = {"J"};
    s.BindKey("Jump", "J");
    EXPECT_EQ(s.keys["Jump"].front(), "J");
    // Left lost its only key and got its own defaults back, none of them J.
    EXPECT_EQ(s.keys["Left"], (std::vector<std::string>{"Left", "A"}));
    s.BindKey("Right", "Left");
    EXPECT_EQ(s.keys["Left"], (std::vector<std::string>{"A"}));
    EXPECT_EQ(s.keys["Right"].front(), "Left");
    // Five binds keep four keys, newest first.
    for (const char* k : {"1", "2", "3", "4", "5"}) s.BindKey("Jump", k);
    EXPECT_EQ(s.keys["Jump"], (std::vector<std::string>{"5", "4", "3", "2"}));
    s.BindKey("Fly", "F");
    EXPECT_FALSE(s.keys.count("Fly"));
}

TEST(DesktopSettings, FlushWritesOnlyWhenEnabledAndChanged) {
    TempDir dir;
    fs::path file = dir / "settings.json";
    DesktopSettings::Current().musicVolume = 0.3f;
    DesktopSettings::Changed();
    DesktopSettings::Flush();  // not enabled: headless runs never write
    EXPECT_FALSE(fs::exists(file));

    unsigned before = DesktopSettings::Revision();
    DesktopSettings::Enable(file.string());
    EXPECT_GT(DesktopSettings::Revision(), before);
    EXPECT_EQ(DesktopSettings::Current().musicVolume, 1.0f);  // loaded afresh
    DesktopSettings::Flush();
    EXPECT_FALSE(fs::exists(file));  // nothing changed yet
    DesktopSettings::Current().effectsVolume = 0.4f;
    DesktopSettings::Changed();
    DesktopSettings::Flush();
    EXPECT_FLOAT_EQ(DesktopSettings::Load(file.string()).effectsVolume, 0.4f);
}

TEST(DesktopSettings, AnUnwritablePlaceIsReportedNotHidden) {
    TempDir dir;
    Write(dir / "file", "x");
    LogCapture log;
    EXPECT_FALSE(DesktopSettings().Save((dir.path() / "file" / "settings.json").string()));
}

TEST(DesktopSettings, DefaultPathFollowsXdgConfigHome) {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
    EXPECT_EQ(DesktopSettings::DefaultPath(), "/tmp/cfg/loologic/settings.json");
    setenv("XDG_CONFIG_HOME", "relative", 1);  // ignored, as the XDG rules say
    EXPECT_NE(DesktopSettings::DefaultPath().rfind("relative", 0), 0u);
    if (old)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace loo::test
