/*
 * Keeps the player's window, volume and key settings in one process-wide record and moves them to
 * and from a JSON file. Load lays the file's usable values over the defaults, then brings numbers
 * into range and trims key lists. A game calls Enable with a path, edits Current() in place and
 * calls Changed(); the next Flush() saves. Editing without Changed() sets no dirty mark, so Flush
 * has no reason to write. Readers compare Revision() with the number they last saw.
 */
#include "engine/app/DesktopSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace loo {

namespace {

// Flush tests enabled before it uses path, which stays empty until Enable fills it.
struct Live {
    DesktopSettings settings;
    std::string path;
    bool enabled = false;
    bool dirty = false;
    unsigned revision = 0;
};

Live& L() {
    static Live l;
    return l;
}

// Copies j[key] into out. An absent key or a value that get<T> rejects leaves out as it was, so
// one bad entry costs just that setting.
template <class T>
void Take(const json& j, const char* key, T& out, const std::string& file) {
    if (!j.is_object() || !j.contains(key)) return;
    try {
        out = j.at(key).get<T>();
    } catch (const json::exception&) {
        Log::Warn("settings: {}: \"{}\" has the wrong type; keeping {}", file, key, json(out).dump());
    }
}

// Turns 1.7 into 1 and -0.2 into 0. std::clamp would let NaN through, so non-finite values are
// caught first and become full volume.
float Volume(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}

}  // namespace

std::map<std::string, std::vector<std::string>> DesktopSettings::DefaultKeys() {
    return {{"Left", {"Left", "A"}}, {"Right", {"Right", "D"}}, {"Jump", {"Space", "Up", "W", "P"}}};
}

std::string DesktopSettings::DefaultPath() {
    fs::path base;
    // An empty or relative XDG_CONFIG_HOME falls through to HOME; with neither, the path is
    // relative to the working directory.
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && x[0] == '/')
        base = x;
    else if (const char* h = std::getenv("HOME"); h && *h)
        base = fs::path(h) / ".config";
    else
        base = ".config";
    return (base / "loologic" / "settings.json").string();
}

DesktopSettings DesktopSettings::Load(const std::string& path) {
    DesktopSettings s;
    std::ifstream in(path);
    if (!in) return s;
    json j = json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Warn("settings: {} is not a JSON object; using the defaults", path);
        return s;
    }
    if (j.contains("window") && j["window"].is_object()) {
        const json& w = j["window"];
        Take(w, "width", s.windowWidth, path);
        Take(w, "height", s.windowHeight, path);
        Take(w, "x", s.windowX, path);
        Take(w, "y", s.windowY, path);
        Take(w, "fullscreen", s.fullscreen, path);
    }
    s.windowWidth = std::clamp(s.windowWidth, 320, 16384);
    s.windowHeight = std::clamp(s.windowHeight, 180, 16384);
    if (j.contains("volume") && j["volume"].is_object()) {
        Take(j["volume"], "music", s.musicVolume, path);
        Take(j["volume"], "effects", s.effectsVolume, path);
    }
    s.musicVolume = Volume(s.musicVolume);
    s.effectsVolume = Volume(s.effectsVolume);
    if (j.contains("keys") && j["keys"].is_object()) {
        // Walks the known actions, not the file's: an unknown action in the file is skipped and is
        // gone after the next Save.
        for (auto& [action, list] : s.keys) {
            std::vector<std::string> got;
            Take(j["keys"], action.c_str(), got, path);
            got.erase(std::remove_if(got.begin(), got.end(), [](const std::string& k) { return k.empty(); }),
                      got.end());
            if (got.size() > kMaxKeysPerAction) got.resize(kMaxKeysPerAction);
            // An action left with no key could never be done: keep its defaults.
            if (!got.empty()) list = got;
        }
    }
    return s;
}

bool DesktopSettings::Save(const std::string& path) const {
    json j = {{"window",
               {{"width", windowWidth}, {"height", windowHeight}, {"fullscreen", fullscreen}}},
              {"volume", {{"music", musicVolume}, {"effects", effectsVolume}}},
              {"keys", keys}};
    // With either coordinate unset both are left out, and Load then keeps kCentred.
    if (windowX != kCentred && windowY != kCentred) {
        j["window"]["x"] = windowX;
        j["window"]["y"] = windowY;
    }
    std::error_code ec;
    fs::path p(path);
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    fs::path tmp = p;
    tmp += ".tmp";
    {
        // The inner scope closes the stream before the rename. A folder that could not be created
        // shows up here as a failed write, so ec is not tested above.
        std::ofstream out(tmp, std::ios::trunc);
        out << j.dump(2) << "\n";
        out.flush();
        if (!out) {
            Log::Warn("settings: cannot write {}", tmp.string());
            fs::remove(tmp, ec);
            return false;
        }
    }
    fs::rename(tmp, p, ec);
    if (ec) {
        Log::Warn("settings: cannot replace {}: {}", path, ec.message());
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

// With the default keys, BindKey("Jump", "A") leaves Left with "Left" alone and makes Jump A,
// Space, Up, W; P falls off the end. An empty key or unknown action changes nothing.
void DesktopSettings::BindKey(const std::string& action, const std::string& key) {
    if (key.empty() || !keys.count(action)) return;
    // Give every action at least two defaults: the refill below leaves out the key being bound,
    // and one must remain.
    const auto defaults = DefaultKeys();
    for (auto& [other, list] : keys) {
        if (other == action) continue;
        list.erase(std::remove(list.begin(), list.end(), key), list.end());
        // An action is never left without a key: it gets its own defaults back.
        if (list.empty())
            for (auto& k : defaults.at(other))
                if (k != key) list.push_back(k);
    }
    auto& mine = keys[action];
    // Removing the key first makes a repeated binding move to the front instead of appearing
    // twice.
    mine.erase(std::remove(mine.begin(), mine.end(), key), mine.end());
    mine.insert(mine.begin(), key);
    if (mine.size() > kMaxKeysPerAction) mine.resize(kMaxKeysPerAction);
}

DesktopSettings& DesktopSettings::Current() {
    return L().settings;
}

// Replaces what Current() held, so earlier edits and their dirty mark are dropped.
void DesktopSettings::Enable(const std::string& path) {
    L().settings = Load(path);
    L().path = path;
    L().enabled = true;
    L().dirty = false;
    ++L().revision;
}

unsigned DesktopSettings::Revision() {
    return L().revision;
}

bool DesktopSettings::Enabled() {
    return L().enabled;
}

void DesktopSettings::Changed() {
    L().dirty = true;
    ++L().revision;
}

void DesktopSettings::Flush() {
    Live& l = L();
    if (!l.enabled || !l.dirty) return;
    // A failed save stays dirty, so the next Flush tries again.
    if (l.settings.Save(l.path)) l.dirty = false;
}

}  // namespace loo
