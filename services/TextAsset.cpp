#include "services/TextAsset.h"

#include <fstream>
#include <iterator>

#include "engine/template/Template.h"

namespace loo {

namespace {

std::string FileOf(const std::string& path) {
    return Templates::AssetFile(path, ".txt");
}

// Templates and the lint ask whether a "text" reference names a file.
const bool kRegistered = [] {
    AssetKinds::Register(TextAsset::kind, [](const std::string& p) { return !FileOf(p).empty(); });
    return true;
}();

}  // namespace

std::optional<std::string> LoadTextAsset(const std::string& path) {
    std::string file = FileOf(path);  // refuses paths that climb out of the roots
    if (file.empty()) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return text;
}

std::string AssetFileName(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace loo
