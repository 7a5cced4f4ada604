#pragma once
// Where the game's data lives: one answer for templates, sprites and sounds.
#include <string>
#include <vector>

namespace loo::AssetPaths {

// The assets folder, first found of: $LOO_ASSETS; the installed data folder
// beside the executable (<bin>/../share/loologic/assets); assets/ beside the
// executable; the source tree's assets/ in a developer build.
std::string Assets();

// Folders of data made at build time (synthesised sounds): $LOO_GENERATED_DIR,
// the installed one, generated/ beside the executable, the build tree's.
std::vector<std::string> Generated();

// The folder holding the running executable ("" when it cannot be told).
std::string ExecutableDir();

}  // namespace loo::AssetPaths
