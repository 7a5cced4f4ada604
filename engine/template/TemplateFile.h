#pragma once
// Reading template files: one parse per file version, shared by every instance.
#include <memory>
#include <string>

#include "engine/core/Type.h"

namespace loo::detail {

// A plain relative asset path: "UI/LevelItem", never "/x", "../x", "a//b" or "a\b".
bool IsAssetPath(const std::string& path);

struct TemplateDoc {
    std::string path;  // "UI/LevelItem"
    std::string file;  // where it was read
    json doc;
};

// The parsed file for a template path, or nullptr with `error` set (missing file,
// unreadable, or malformed JSON with its line and column).
std::shared_ptr<const TemplateDoc> LoadTemplateFile(const std::string& path, std::string* error);
void ClearTemplateCache();

}  // namespace loo::detail
