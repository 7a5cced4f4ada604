// Driver commands for long runs in one process: `play` runs another script file, `stats`
// tells live objects and memory, so a soak can watch both across many levels.
#include <fstream>
#include <string>

#include "engine/app/AppConfig.h"
#include "engine/app/Driver.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/save/SaveStore.h"
#include "engine/template/Scene.h"

namespace loo {

using nlohmann::json;

namespace {

// Driver paths are relative to the working folder and stay inside it.
bool PlainRelativePath(const std::string& p) {
    if (p.empty() || p.front() == '/' || p.find('\\') != std::string::npos) return false;
    size_t i = 0;
    while (i <= p.size()) {
        size_t end = p.find('/', i);
        if (end == std::string::npos) end = p.size();
        std::string part = p.substr(i, end - i);
        if (part.empty() || part == "." || part == "..") return false;
        i = end + 1;
    }
    return true;
}

bool g_playing = false;

json Play(Driver& d, const DriverArgs& a) {
    a.Only({"file", "fresh"});
    std::string file = a.String("file");
    if (!PlainRelativePath(file)) throw DriverError("\"file\" must be a relative path without \"..\"");
    // One level deep: a script that plays itself would never end.
    if (g_playing) throw DriverError("a played script cannot play another");
    std::ifstream in(file);
    if (!in) throw DriverError(file + " cannot be read");

    if (a.OptBool("fresh").value_or(false)) {
        // A new process starts on a fixed-step boundary, and a replay's physics depend on
        // that phase: run the frames (a few at most) up to the next one.
        for (int i = 0; i < 100; ++i) {
            const auto& t = d.world().time();
            // Float steps drift apart slowly: near the boundary, not on it.
            if (t.time - t.fixedTime < t.fixedDeltaTime * 0.1) break;
            d.Step(1);
        }
        // As a fresh install would start: nothing stored, the start scene loaded anew.
        if (SaveStore* s = d.store()) {
            s->DeleteAll();
            s->Commit();
        }
        // The one generator starts over too, so a replay sees the numbers a new process would.
        Random::Seed(AppConfig::Get().seed);
        const std::string& scene = AppConfig::Get().scene;
        if (!Scenes::LoadNow(d.world(), scene))
            throw DriverError("the start scene " + scene + " cannot be loaded");
    }

    g_playing = true;
    struct Reset {
        ~Reset() { g_playing = false; }
    } reset;
    int commands = 0;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line.compare(first, 2, "//") == 0) continue;
        json answer = d.Handle(line);
        ++commands;
        if (!answer.value("ok", false))
            throw DriverError(file + ":" + std::to_string(number) + ": " +
                              answer.value("error", std::string("?")));
        if (d.Finished()) break;
    }
    json out = d.Clock();
    out["commands"] = commands;
    return out;
}

// A "VmRSS:   1234 kB" line of /proc/self/status, in kB; null where there is none.
json StatusKb(const std::string& status, const char* key) {
    size_t at = status.find(key);
    if (at == std::string::npos) return nullptr;
    try {
        return std::stoll(status.substr(at + std::char_traits<char>::length(key)));
    } catch (const std::exception&) {
        return nullptr;
    }
}

json Stats(Driver& d, const DriverArgs& a) {
    a.Only({});
    std::ifstream in("/proc/self/status");
    std::string status((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return {{"objects", d.world().ObjectCount()},
            {"rssKb", StatusKb(status, "VmRSS:")},
            {"peakKb", StatusKb(status, "VmHWM:")}};
}

const bool kRegistered = [] {
    bool ok = Driver::AddCommand("play", Play) && Driver::AddCommand("stats", Stats);
    if (!ok) Log::Error("driver: play and stats could not be registered");
    return ok;
}();

}  // namespace

}  // namespace loo
