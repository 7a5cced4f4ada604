#pragma once
// The player's desktop settings: window size, place and fullscreen, music and
// effect volume, key bindings. A small JSON file under the XDG config folder
// ($XDG_CONFIG_HOME/loologic/settings.json, else ~/.config/loologic/...), apart
// from the save so that a machine's window layout never travels with progress.
// Windowed runs read it at start and write it back when something changed;
// headless runs (tests, replays) keep the defaults and never touch the file.
#include <map>
#include <string>
#include <vector>

namespace loo {

struct DesktopSettings {
    static constexpr int kCentred = -100000;  // no remembered window place

    int windowWidth = 1334;
    int windowHeight = 750;
    int windowX = kCentred;
    int windowY = kCentred;
    bool fullscreen = false;
    float musicVolume = 1.0f;    // 0..1, on top of the game's own music switch
    float effectsVolume = 1.0f;  // 0..1
    // Action ("Left", "Right", "Jump") -> key names of engine/input, at most four each.
    std::map<std::string, std::vector<std::string>> keys = DefaultKeys();

    static std::map<std::string, std::vector<std::string>> DefaultKeys();
    static constexpr size_t kMaxKeysPerAction = 4;

    // $XDG_CONFIG_HOME/loologic/settings.json (a relative XDG_CONFIG_HOME is ignored).
    static std::string DefaultPath();
    // A missing file gives the defaults quietly; a damaged one is logged and its
    // readable values kept. Values out of range are clamped.
    static DesktopSettings Load(const std::string& path);
    // Written whole to a temporary file and renamed over, so a crash never
    // leaves half a file. False (logged) when it cannot be written.
    bool Save(const std::string& path) const;

    // Binds key to action (first slot becomes the key; the key leaves any
    // other action, so one key never does two things).
    void BindKey(const std::string& action, const std::string& key);

    bool operator==(const DesktopSettings&) const = default;

    // The running game's settings. Enable() loads them from path (windowed runs);
    // until then Current() holds the defaults and Changed() writes nothing.
    static DesktopSettings& Current();
    static void Enable(const std::string& path);
    static bool Enabled();
    // Marks the settings changed; they are written at the next Flush.
    static void Changed();
    // Goes up with every Enable and Changed, so readers can tell when to look again.
    static unsigned Revision();
    // Writes the settings when they changed since the last write.
    static void Flush();
};

}  // namespace loo
