#pragma once
// The settings the game starts with: assets/Config/Settings.json, then the command line.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace loo {

// A setting that cannot be honoured; the message names the setting and the value.
struct ConfigError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct ScreenSize {
    int width = 1334;
    int height = 750;
    bool operator==(const ScreenSize&) const = default;
};

// The stand-in ad network: how often an ad is there, how long it takes to load.
struct AdsSettings {
    float fill = 1.0f;     // 0..1
    float latency = 1.0f;  // seconds of game time
    bool operator==(const AdsSettings&) const = default;
};

struct AppConfig {
    // From the settings file, overridable on the command line.
    std::string dataDir;  // empty: the user's data folder
    ScreenSize screen;
    bool screenGiven = false;  // --screen on the command line: wins over the remembered window
    int frameRate = 30;  // windowed pacing; headless runs always step 1/30 s
    std::string language = "en";
    std::string channel = "GooglePlay";
    AdsSettings ads;
    bool offline = false;
    uint64_t seed = 0;
    std::string date;  // "YYYY-MM-DD" the game sees; filled at start when empty

    // Command line only.
    bool headless = false;
    bool driver = false;
    std::string script;
    std::string savePath;  // empty: SaveStore::DefaultPath
    std::string scene = "Scenes/Demo";
    bool quiet = false;

    // The whole settings file, for modules with settings of their own.
    nlohmann::json settings = nlohmann::json::object();

    // The configuration of the running app (defaults until the app sets one).
    static const AppConfig& Get();
    static void Set(AppConfig c);
};

// Reads the settings file's values over the defaults. Throws ConfigError.
AppConfig SettingsFromJson(const nlohmann::json& j);
// A missing file gives the defaults (with a warning); a broken one throws ConfigError.
AppConfig LoadSettings(const std::string& file);

// Applies one command-line option ("--date", "2024-03-01"); flags take an empty value.
// Throws ConfigError with a message fit for the user.
void ApplyOption(AppConfig& c, std::string_view option, std::string_view value);

// The value parsers, each throwing ConfigError.
ScreenSize ParseScreen(std::string_view s);
AdsSettings ParseAds(std::string_view s, AdsSettings base = {});
std::string ParseDate(std::string_view s);
uint64_t ParseSeed(std::string_view s);

// Today's local date as "YYYY-MM-DD" (windowed runs only: headless runs never read the clock).
std::string LocalDate();

}  // namespace loo
