// loologic: settings from assets/Config/Settings.json, overridden by the command line.
// Exit status: 0 success, 1 a failed script command or a game that cannot start, 2 bad usage.
#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "engine/app/App.h"
#include "engine/app/AppConfig.h"
#include "engine/core/Log.h"
#include "app/Modules.h"
#include "game/GameDriver.h"
#include "engine/template/Template.h"

namespace {

// The name is used three times: to declare the option, as the key in main's maps, and as the
// option name given to ApplyOption.
struct ValueOption {
    const char* name;
    const char* help;
};

const ValueOption kValues[] = {
    {"--script", "run driver commands (JSON lines) from FILE; exit 1 at the first failure"},
    {"--save", "the save file (a new path is a fresh install)"},
    {"--data-dir", "where analytics and other data files go"},
    {"--channel", "distribution channel, e.g. GooglePlay"},
    {"--lang", "device language: zh-CN, zh-TW, en, fr..."},
    {"--date", "the calendar date the game sees, YYYY-MM-DD"},
    {"--seed", "seed of the random generator"},
    {"--ads", "stand-in ad network: fill=F,latency=S"},
    {"--screen", "screen size WxH (default 1334x750)"},
    {"--scene", "start scene template"},
};

const ValueOption kFlags[] = {
    {"--headless", "no window, fixed frame time of 1/30 s, as fast as possible"},
    {"--driver", "read driver commands from standard input"},
    {"--offline", "no network reachability"},
    {"--quiet", "no log output"},
};

// The game's own start scene, when the settings file does not name one.
constexpr const char* kStartScene = "Scenes/Launch";

// Returns the bad usage status so that main can report and leave in one statement.
int Usage(const std::string& message) {
    std::cerr << "loologic: " << message << "\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Loo Logic: walk, jump and think your way to the toilet.", "loologic"};
    cli.set_version_flag("--version", std::string("loologic ") + LOO_VERSION);
    cli.footer("Exit status: 0 success, 1 a failed script command or a game that cannot start, 2 bad usage.\n"
               "Progress is saved in $XDG_DATA_HOME/loologic/save.db (else ~/.local/share/loologic).");
    std::map<std::string, std::string> values;
    std::map<std::string, CLI::Option*> given;
    // The parser keeps a reference to values[v.name] and writes to it during parse. That works
    // because a std::map does not move its entries when later ones are inserted.
    for (auto& v : kValues) given[v.name] = cli.add_option(v.name, values[v.name], v.help);
    for (auto& f : kFlags) given[f.name] = cli.add_flag(f.name, f.help);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports help and version requests as exceptions too; their exit code is 0, and
        // cli.exit prints the text.
        if (e.get_exit_code() == 0) return cli.exit(e);  // --help, --version
        return Usage(e.what());
    }

    loo::AppConfig config;
    std::string settings = loo::Templates::AssetFile("Config/Settings");
    try {
        config = loo::LoadSettings(settings.empty() ? "assets/Config/Settings.json" : settings);
    } catch (const loo::ConfigError& e) {
        // A damaged settings file must not keep the player out of the game.
        loo::Log::Error("{}; starting with the built-in settings", e.what());
        config = loo::AppConfig{};
    }
    // Looks at the settings themselves, not at config.scene, so the start scene is filled in
    // whenever the file names none. It has to come before the options are applied, or it would
    // overwrite --scene.
    if (!config.settings.is_object() || !config.settings.contains("scene")) config.scene = kStartScene;
    try {
        for (auto& f : kFlags)
            if (given[f.name]->count()) loo::ApplyOption(config, f.name, "");
        for (auto& v : kValues)
            if (given[v.name]->count()) loo::ApplyOption(config, v.name, values[v.name]);
    } catch (const loo::ConfigError& e) {
        return Usage(e.what());
    }
    if (!config.script.empty() && config.driver) return Usage("--script and --driver do not go together");
    // The temporary stream opens the script just to test it and closes it at once, so a bad path
    // ends with status 2 before any module is installed.
    if (!config.script.empty() && !std::ifstream(config.script))
        return Usage("--script: " + config.script + " cannot be read");

    // InstallModules registers a start hook that sets up audio and the native platform, so it has
    // to run before app.Start().
    loo::InstallModules(config);
    loo::InstallGameDriver();
    loo::App app(config);
    if (!app.Start()) return 1;
    return app.Run();
}
