#pragma once
// Object templates: JSON files under assets/, loaded by path without extension
// ("LevelV2/L_Guide" -> assets/LevelV2/L_Guide.json). Format: docs/templates.md.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace loo {

struct TemplateError {
    std::string file;    // "LevelV2/L_Guide"
    std::string object;  // "L_Guide/Door/Switch"
    std::string field;   // "components[1].triggerMaxCount" (may be empty)
    std::string message;
    std::string ToString() const;  // "LevelV2/L_Guide: L_Guide/Door/Switch: components[1]...: expected an int"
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
    static std::string AssetFile(const std::string& path, const std::string& ext = ".json");

    // Named references like {"ref": "$unit"}, supplied by the game.
    static void SetNamedRef(const std::string& name, std::function<Object*()> fn);

    // Creates every object, then wires every reference, then runs the lifecycle.
    // On failure nothing is left in the scene; errors hold every fault found.
    static GameObject* Instantiate(World& w, const std::string& path, const InstantiateOptions& opt = {},
                                   std::vector<TemplateError>* errors = nullptr);
    // The same checks without touching a scene (the lint and its test).
    static std::vector<TemplateError> Check(const std::string& path);
    // Every template path under assets/ (for the lint).
    static std::vector<std::string> ListAll();
};

}  // namespace loo
