/*
 * Keeps the ordered list of folders that assets are looked up in, and finds files under them. The
 * list is filled on first use from AssetPaths, and slot 0 is the main root. AssetFile returns the
 * first match in list order, so an earlier root hides the same path in a later one. The built-in
 * kind checks call AssetFile, while ListAll walks the same roots to name the templates.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>

#include "engine/core/AssetPaths.h"
#include "engine/template/Template.h"
#include "engine/template/TemplateFile.h"

namespace fs = std::filesystem;

namespace loo {

namespace {

struct Roots {
    std::vector<std::string> dirs;
};

Roots MakeDefaultRoots() {
    Roots r;
    r.dirs.push_back(AssetPaths::Assets());
    for (auto& g : AssetPaths::Generated())
        if (std::find(r.dirs.begin(), r.dirs.end(), g) == r.dirs.end()) r.dirs.push_back(g);
    return r;
}

Roots& State() {
    static Roots r = MakeDefaultRoots();
    return r;
}

// Top-level folders of assets/ that hold other data than templates.
const std::set<std::string>& DataFolders() {
    static const std::set<std::string> s{"Config", "Art", "Lang"};
    return s;
}

}  // namespace

void Templates::SetAssetRoot(std::string dir) {
    // Slot 0 exists from the start because MakeDefaultRoots fills it first; replacing it in place
    // keeps its first rank in lookups.
    State().dirs[0] = std::move(dir);
    ClearCache();
}

const std::string& Templates::AssetRoot() {
    return State().dirs[0];
}

void Templates::AddAssetRoot(std::string dir) {
    auto& d = State().dirs;
    if (std::find(d.begin(), d.end(), dir) == d.end()) d.push_back(std::move(dir));
}

void Templates::RemoveAssetRoot(const std::string& dir) {
    auto& d = State().dirs;
    // The search begins after slot 0, so the main root cannot be removed and dirs[0] stays valid.
    auto it = std::find(d.begin() + 1, d.end(), dir);
    if (it != d.end()) d.erase(it);
}

std::vector<std::string> Templates::AssetRoots() {
    return State().dirs;
}

std::string Templates::AssetFile(const std::string& path, const std::string& ext) {
    if (!detail::IsAssetPath(path)) return {};
    std::error_code ec;
    for (auto& root : State().dirs) {
        fs::path p = fs::path(root) / (path + ext);
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

std::vector<std::string> Templates::ListAll() {
    // The set sorts the names and merges a template that several roots hold into one entry.
    std::set<std::string> out;
    std::error_code ec;
    for (auto& root : State().dirs) {
        if (!fs::is_directory(root, ec)) continue;
        auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
        for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            const fs::path& p = it->path();
            if (it->is_directory(ec)) {
                // Depth 0 means directly under the root: Art/ is skipped, but ui/Art/ is still
                // walked.
                bool data = it.depth() == 0 && DataFolders().count(p.filename().string());
                if (data || fs::exists(p / ".notemplates", ec)) it.disable_recursion_pending();
                continue;
            }
            if (p.extension() != ".json" || !it->is_regular_file(ec)) continue;
            // With root "assets", the file "assets/ui/menu.json" is listed as "ui/menu", the form
            // AssetFile takes with ".json" added.
            fs::path rel = fs::relative(p, root, ec);
            if (ec) continue;
            rel.replace_extension();
            out.insert(rel.generic_string());
        }
    }
    return {out.begin(), out.end()};
}

// ---- asset kinds ---------------------------------------------------------------

namespace {

std::map<std::string, AssetKinds::Checker>& Kinds() {
    static std::map<std::string, AssetKinds::Checker> k = [] {
        auto anyOf = [](std::vector<std::string> exts) {
            // The list is captured by copy because the parameter is gone once anyOf returns.
            return [exts](const std::string& p) {
                for (auto& e : exts)
                    if (!Templates::AssetFile(p, e).empty()) return true;
                return false;
            };
        };
        std::map<std::string, AssetKinds::Checker> m;
        m["template"] = anyOf({".json"});
        m["sound"] = anyOf({".wav"});
        m["sprite"] = anyOf({".svg", ".png"});
        m["font"] = anyOf({".ttf", ".otf", ".ttc"});
        return m;
    }();
    return k;
}

}  // namespace

void AssetKinds::Register(const std::string& kind, Checker exists) {
    // An empty checker removes the kind, after which Exists accepts every path for it.
    if (exists)
        Kinds()[kind] = std::move(exists);
    else
        Kinds().erase(kind);
}

bool AssetKinds::Known(const std::string& kind) {
    return Kinds().count(kind) != 0;
}

bool AssetKinds::Exists(const std::string& kind, const std::string& path) {
    auto it = Kinds().find(kind);
    return it == Kinds().end() || it->second(path);
}

}  // namespace loo
