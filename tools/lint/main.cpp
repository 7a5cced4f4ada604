// Checks templates and scenes before anyone plays them: every template under the
// asset roots, or the ones named. One line per fault; exit status 1 on any.
//
//   loo_lint [--root DIR] [PATH...]
//   PATH: "LevelV2/L_Guide" or a .json file under the asset root.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/template/Template.h"

namespace fs = std::filesystem;

namespace {

// A file path under the first root becomes its template path.
std::string ToTemplatePath(const std::string& arg) {
    fs::path p(arg);
    if (p.extension() != ".json") return arg;
    std::error_code ec;
    fs::path root = fs::weakly_canonical(loo::Templates::AssetRoot(), ec);
    fs::path full = fs::weakly_canonical(p, ec);
    fs::path rel = full.lexically_relative(root);
    if (ec || rel.empty() || *rel.begin() == "..") return {};
    rel.replace_extension();
    return rel.generic_string();
}

int Usage() {
    std::fprintf(stderr, "usage: loo_lint [--root DIR] [TEMPLATE_PATH | FILE.json ...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::vector<std::string> paths;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--root") {
            if (i + 1 == args.size()) return Usage();
            loo::Templates::SetAssetRoot(args[++i]);
        } else if (args[i] == "-h" || args[i] == "--help") {
            Usage();
            return 0;
        } else if (!args[i].empty() && args[i][0] == '-') {
            return Usage();
        } else {
            paths.push_back(args[i]);
        }
    }

    std::vector<std::string> todo;
    int faults = 0;
    if (paths.empty()) todo = loo::Templates::ListAll();
    for (auto& p : paths) {
        std::string t = ToTemplatePath(p);
        if (t.empty()) {
            std::printf("%s: not under the asset root %s\n", p.c_str(), loo::Templates::AssetRoot().c_str());
            ++faults;
        } else {
            todo.push_back(t);
        }
    }
    for (auto& t : todo)
        for (auto& e : loo::Templates::Check(t)) {
            std::printf("%s\n", e.ToString().c_str());
            ++faults;
        }
    std::fprintf(stderr, "loo_lint: %zu template(s), %d fault(s)\n", todo.size(), faults);
    return faults ? 1 : 0;
}
