#pragma once
#include <functional>
#include <string>

namespace loo {

// What the template loader accepts as an existing asset of a kind ("sound",
// "sprite"...). Built in: "template" (.json), "sound" (.wav), "sprite" (.svg or
// .png), "font" (.ttf, .otf or .ttc), all looked up across the asset roots.
// Media code registers its own check to replace one; a kind nobody knows passes.
class AssetKinds {
public:
    using Checker = std::function<bool(const std::string& path)>;
    static void Register(const std::string& kind, Checker exists);
    static bool Known(const std::string& kind);
    static bool Exists(const std::string& kind, const std::string& path);
};

}  // namespace loo
