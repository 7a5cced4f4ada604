/*
 * Checks how run settings are built from two sources, command line options and a JSON settings
 * file, and how bad values are refused. ApplyOption changes one setting in an existing AppConfig,
 * so options can be laid over defaults one at a time. LoadSettings and SettingsFromJson build a
 * whole config from a file or from parsed JSON. Both routes report a bad value by throwing
 * ConfigError, which the tables of bad input rely on. The tests share no state and can run in any
 * order.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/app/AppConfig.h"
#include "engine/template/Template.h"
#include "tests/support/TestWorld.h"

namespace loo {
namespace {

using nlohmann::json;

// Turns the outcome into text, so a table can compare it: the error's message, or "accepted" when
// nothing was thrown. An exception of another type is not caught and fails the test.
std::string ErrorOf(std::string_view option, std::string_view value) {
    AppConfig c;
    try {
        ApplyOption(c, option, value);
        return "accepted";
    } catch (const ConfigError& e) {
        return e.what();
    }
}

TEST(AppConfig, OptionsOverrideTheSettings) {
    AppConfig c;
    const std::pair<const char*, const char*> options[] = {
        {"--headless", ""},         {"--driver", ""},
        {"--offline", ""},          {"--quiet", ""},
        {"--save", "s.db"},         {"--data-dir", "data"},
        {"--channel", "Taptap"},    {"--lang", "zh-CN"},
        {"--date", "2024-02-29"},   {"--seed", "18446744073709551615"},
        {"--ads", "latency=2.5"},   {"--screen", "800x600"},
        {"--scene", "Scenes/Game"}, {"--script", "a.jsonl"},
    };
    // The options pile up on one config, so the checks below also show that a later option leaves
    // the earlier ones alone. Flags take an empty value.
    for (auto& [o, v] : options) ApplyOption(c, o, v);
    EXPECT_TRUE(c.headless && c.driver && c.offline && c.quiet);
    EXPECT_EQ(c.savePath, "s.db");
    EXPECT_EQ(c.dataDir, "data");
    EXPECT_EQ(c.channel, "Taptap");
    EXPECT_EQ(c.language, "zh-CN");
    EXPECT_EQ(c.date, "2024-02-29");
    // The largest 64-bit unsigned number, 2^64 - 1; it would not fit a signed type.
    EXPECT_EQ(c.seed, 18446744073709551615ull);
    EXPECT_EQ(c.ads, (AdsSettings{1.0f, 2.5f})) << "fill keeps its setting";
    EXPECT_EQ(c.screen, (ScreenSize{800, 600}));
    EXPECT_EQ(c.scene, "Scenes/Game");
    EXPECT_EQ(c.script, "a.jsonl");
    // The keys may come in either order; the struct holds fill first, then latency.
    EXPECT_EQ(ParseAds("latency=0,fill=0.25"), (AdsSettings{0.25f, 0.0f}));
}

TEST(AppConfig, BadValuesAreRefusedWithTheOptionAndTheValue) {
    // Where the third column is null, a refusal with any wording will do. Many rows sit just past
    // a limit: 29 February in a year that is not a leap year, 31 April, a seed of 2^64, one more
    // than fits. Others are half right, such as a valid date with a letter after it, which a
    // parser that stops early would let through.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"--date", "2023-02-29", "--date: expected a calendar date YYYY-MM-DD, got \"2023-02-29\""},
        {"--date", "2024-13-01", nullptr},
        {"--date", "2024-04-31", nullptr},
        {"--date", "2024-1-01", nullptr},
        {"--date", "24-01-01", nullptr},
        {"--date", "2024-01-01x", nullptr},
        {"--date", "", nullptr},
        {"--screen", "1334", "--screen: expected WIDTHxHEIGHT like 1334x750 (1..16384 each), got \"1334\""},
        {"--screen", "0x750", nullptr},
        {"--screen", "-5x750", nullptr},
        {"--screen", "1334x", nullptr},
        {"--screen", "20000x750", nullptr},
        {"--screen", "1334x750x2", nullptr},
        {"--ads", "fill=2", "--ads: fill must be between 0 and 1 in \"fill=2\" (expected fill=F,latency=S)"},
        {"--ads", "fill=x", "--ads: not a number: \"x\" in \"fill=x\" (expected fill=F,latency=S)"},
        {"--ads", "speed=1", nullptr},
        {"--ads", "fill=1,fill=0", nullptr},
        {"--ads", "fill=1,", nullptr},
        {"--ads", "latency=-1", nullptr},
        {"--ads", "latency=nan", nullptr},
        {"--ads", "", nullptr},
        {"--seed", "-1", "--seed: expected a whole number from 0 to 18446744073709551615, got \"-1\""},
        {"--seed", "18446744073709551616", nullptr},
        {"--seed", "12abc", nullptr},
        {"--seed", "", nullptr},
        {"--lang", "en US", nullptr},
        {"--lang", "../x", nullptr},
        {"--channel", "Google Play", nullptr},
        {"--channel", "a/b", nullptr},
        {"--scene", "../etc/passwd",
         "--scene: expected a template path like Scenes/Demo, got \"../etc/passwd\""},
        {"--scene", "/abs", nullptr},
        {"--scene", "Scenes//Demo", nullptr},
        {"--save", "", "--save: needs a path"},
        {"--fly", "", "unknown option \"--fly\""},
    };
    for (auto& [option, value, message] : cases) {
        std::string got = ErrorOf(option, value);
        if (message)
            EXPECT_EQ(got, message) << option << " " << value;
        else
            EXPECT_NE(got, "accepted") << option << " " << value;
    }
}

TEST(AppConfig, TheShippedSettingsAreTheDefaults) {
    // Reads the real asset, so a change to the shipped settings has to be matched here.
    AppConfig c = LoadSettings(Templates::AssetFile("Config/Settings"));
    EXPECT_EQ(c.screen, (ScreenSize{1334, 750}));
    EXPECT_EQ(c.frameRate, 30);
    EXPECT_EQ(c.channel, "GooglePlay");
    EXPECT_EQ(c.language, "en");
    EXPECT_FALSE(c.offline);
    EXPECT_EQ(c.seed, 0u);
    EXPECT_EQ(c.date, "");
    EXPECT_EQ(c.dataDir, "");
    EXPECT_TRUE(c.settings.contains("ads"));
}

TEST(AppConfig, ABrokenSettingsFileIsAnErrorAndAMissingOneGivesDefaults) {
    test::TempDir dir;
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before it is loaded. The JSON breaks off after the key, and the parse failure must come out
    // as a ConfigError.
    std::ofstream(dir / "bad.json") << "{ \"seed\": ";
    EXPECT_THROW(LoadSettings(dir / "bad.json"), ConfigError);
    EXPECT_EQ(LoadSettings(dir / "none.json").channel, "GooglePlay");
    // The first entry is an array where an object is needed; the others are objects with one bad
    // value, of the wrong type or out of range. "fill=1" is refused here although the command line
    // takes that form: in the file, ads is an object.
    const json bad[] = {
        json::array(),       {{"seed", -1}},      {{"seed", "1"}},
        {{"frameRate", 0}},  {{"screen", "big"}}, {{"ads", {{"fill", 1.5}}}},
        {{"ads", "fill=1"}}, {{"channel", 5}},    {{"date", "2024-02-30"}},
        {{"offline", "no"}},
    };
    for (auto& j : bad) EXPECT_THROW(SettingsFromJson(j), ConfigError) << j;
    // Keys for other modules are kept for them.
    EXPECT_EQ(SettingsFromJson({{"versionSecret", ""}}).settings["versionSecret"], "");
}

}  // namespace
}  // namespace loo
