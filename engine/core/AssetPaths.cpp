/*
 * Works out the data folders from environment variables, the executable's location and build-time
 * paths. Assets returns the first candidate that fits, while Generated gathers a list in search
 * order. Nothing is cached, so each call sees the current environment and disk.
 */
#include "engine/core/AssetPaths.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace loo::AssetPaths {

namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    // A variable set to nothing counts as unset.
    return v && *v ? std::string(v) : std::string();
}

bool IsDir(const fs::path& p) {
    std::error_code ec;
    // The error_code overload gives false on failure instead of throwing.
    return fs::is_directory(p, ec);
}

// The installed data folder, relative to the executable's folder.
fs::path InstalledData() {
    std::string exe = ExecutableDir();
    if (exe.empty()) return {};
#ifdef LOO_INSTALL_DATA_REL
    return (fs::path(exe) / LOO_INSTALL_DATA_REL).lexically_normal();
#else
    // Resolved as text, without touching the disk: /opt/x/bin becomes /opt/x/share/loologic.
    return (fs::path(exe) / "../share/loologic").lexically_normal();
#endif
}

}  // namespace

std::string ExecutableDir() {
    std::error_code ec;
    // /proc/self/exe is a Linux link; where it cannot be read, the result is empty and callers
    // skip the candidates built on it.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

std::string Assets() {
    // Taken as given, without checking that the folder exists.
    if (auto e = Env("LOO_ASSETS"); !e.empty()) return e;
    if (fs::path d = InstalledData(); !d.empty() && IsDir(d / "assets")) return (d / "assets").string();
    if (auto exe = ExecutableDir(); !exe.empty() && IsDir(fs::path(exe) / "assets"))
        return (fs::path(exe) / "assets").string();
#ifdef LOO_SOURCE_DIR
    return std::string(LOO_SOURCE_DIR) + "/assets";
#else
    return "assets";
#endif
}

std::vector<std::string> Generated() {
    std::vector<std::string> out;
    // Skips empty entries and repeats; a folder keeps its earliest place in the order.
    auto add = [&](const std::string& d) {
        if (!d.empty() && std::find(out.begin(), out.end(), d) == out.end()) out.push_back(d);
    };
    add(Env("LOO_GENERATED_DIR"));
    if (fs::path d = InstalledData(); !d.empty() && IsDir(d / "generated")) add((d / "generated").string());
    if (auto exe = ExecutableDir(); !exe.empty()) add((fs::path(exe) / "generated").string());
#ifdef LOO_GENERATED_DIR
    add(LOO_GENERATED_DIR);
#endif
    return out;
}

}  // namespace loo::AssetPaths
