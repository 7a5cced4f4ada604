/*
 * Decides where a save file lives and moves a damaged one out of the way together with its SQLite
 * companion files. The two jobs share no state; the first reads only the environment and the user
 * database, the second renames files on disk.
 */
#include "engine/save/SaveFiles.h"

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"

namespace fs = std::filesystem;

namespace loo {

namespace save_files {

namespace {
constexpr std::array<const char*, 4> kSuffixes = {"", "-wal", "-shm", "-journal"};
constexpr int kMaxBroken = 10000;

bool Taken(const fs::path& p) {
    std::error_code ec;
    // symlink_status: a dangling link still occupies the name.
    auto st = fs::symlink_status(p, ec);
    return !ec && st.type() != fs::file_type::not_found;
}
}  // namespace

std::optional<std::string> MoveAside(const std::string& path, std::string& why) {
    for (int n = 1; n <= kMaxBroken; ++n) {
        const std::string base = path + ".broken-" + std::to_string(n);
        bool free = true;
        // One taken companion name rules out the number: if only save.db.broken-1-wal exists, N
        // becomes 2.
        for (const char* s : kSuffixes) free = free && !Taken(base + s);
        if (!free) continue;

        for (const char* s : kSuffixes) {
            const std::string from = path + s;
            // The empty suffix is the main file, which must exist or the rename reports an error;
            // absent companions are skipped.
            if (*s && !Taken(from)) continue;
            std::error_code ec;
            fs::rename(from, base + s, ec);
            if (ec) {
                why = "cannot rename " + from + ": " + ec.message();
                return std::nullopt;
            }
        }
        return base;
    }
    why = "no free name of the form " + path + ".broken-N";
    return std::nullopt;
}

}  // namespace save_files

namespace {
// An unset or empty HOME falls back to the user database; the result is empty when that has no
// answer either.
std::string HomeFolder() {
    if (const char* h = std::getenv("HOME"); h && *h) return h;
    passwd pw{};
    passwd* found = nullptr;
    std::array<char, 4096> buf{};
    // pw_dir points into buf, so it is copied into the returned string before buf goes away.
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}
}  // namespace

// With HOME=/home/me, no XDG_DATA_HOME and the name Game, this gives
// /home/me/.local/share/Game/save.db. It creates no folders; SaveStore::Open does that.
std::string SaveStore::DefaultPath(const std::string& appName) {
    fs::path base;
    // The XDG rules say a relative XDG_DATA_HOME is to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        base = xdg;
    } else if (std::string home = HomeFolder(); !home.empty()) {
        base = fs::path(home) / ".local" / "share";
    } else {
        Log::Warn("save store: no home folder known; saving under the current folder");
        base = fs::path(".local") / "share";
    }
    return (base / appName / "save.db").string();
}

}  // namespace loo
