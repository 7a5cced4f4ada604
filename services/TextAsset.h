#pragma once
// Plain text files under the asset roots ("Lang/English" → assets/Lang/English.txt),
// the kind "text" in templates.
#include <optional>
#include <string>

#include "engine/core/Codec.h"

namespace loo {

struct TextAsset {
    static constexpr const char* kind = "text";
};

// The whole file, or nothing when the path names no readable text file.
std::optional<std::string> LoadTextAsset(const std::string& path);

// The last part of the path: "Lang/English" → "English".
std::string AssetFileName(const std::string& path);

}  // namespace loo
