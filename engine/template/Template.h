#pragma once
// Object templates: JSON files under assets/, loaded by path without extension
// ("LevelV2/L_Guide" -> assets/LevelV2/L_Guide.json). Format: docs/templates.md.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/template/AssetKinds.h"

namespace loo {

struct TemplateError {
    std::string file;    // "LevelV2/L_Guide"
    std::string object;  // "L_Guide/Door/Switch"
    std::string field;   // "components[1](TriggerCollision).triggerMaxCount" (may be empty)
    std::string message;
    std::string ToString()
        const;  // "LevelV2/L_Guide: L_Guide/Door/Switch: components[1]...: expected an int"
    bool operator==(const TemplateError&) const = default;
};

struct InstantiateOptions {
    Transform* parent = nullptr;
    bool worldPositionStays = false;
    // Name suffix of the root, as an editor gives copies: "L_Guide(Clone)".
    bool cloneSuffix = true;
};

class Templates {
public:
    // The folder that holds assets/ (default: LOO_ASSETS env, else the source tree's assets/).
    static void SetAssetRoot(std::string dir);
    static const std::string& AssetRoot();
    // Further roots, searched after the first in the order added (generated sounds
    // live in the build folder). The defaults add LOO_GENERATED_DIR and an assets/
    // folder next to the executable when they exist.
    static void AddAssetRoot(std::string dir);
    static void RemoveAssetRoot(const std::string& dir);  // never the first
    static std::vector<std::string> AssetRoots();
    // The first existing file for `path` + `ext` across the roots; "" when there is
    // none or the path is not a plain relative asset path (no "..", no leading "/").
    static std::string AssetFile(const std::string& path, const std::string& ext = ".json");

    // Named references like {"ref": "$unit"}, supplied by the game ("$" optional here).
    // "$unit" is always known; it names nothing until the game supplies it.
    // An empty function forgets the name.
    static void SetNamedRef(const std::string& name, std::function<Object*()> fn);

    // Creates every object, then wires every reference, then runs the lifecycle.
    // On failure nothing is left in the scene; errors hold every fault found.
    static GameObject* Instantiate(World& w, const std::string& path, const InstantiateOptions& opt = {},
                                   std::vector<TemplateError>* errors = nullptr);
    // The same checks without touching a scene (the lint and its test).
    static std::vector<TemplateError> Check(const std::string& path);
    // Every template path under assets/ (for the lint): every .json file except
    // those under Config/, Art/ and Lang/ and folders holding a ".notemplates" file.
    static std::vector<std::string> ListAll();

    // Parsed files are kept (and re-read when the file changes); tests may drop them.
    static void ClearCache();
};

}  // namespace loo
