// A template file's text, loaded with every game component registered, into a fresh
// world; run for a few frames, then destroyed. A refused template leaves nothing behind.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/AssetPaths.h"
#include "engine/core/World.h"
#include "engine/template/Template.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace loo;
    // The input is the one file of a root of its own, searched first; the game's
    // assets stay reachable behind it, so an input may nest real templates.
    static const std::string file = [] {
        fuzz::QuietLog();
        const std::string root = fuzz::ScratchDir() + "/templates";
        std::string assets = AssetPaths::Assets();
        Templates::SetAssetRoot(root);
        Templates::AddAssetRoot(assets);
        return root + "/Fuzz/Input.json";
    }();
    if (!fuzz::WriteFile(file, fuzz::Text(data, size))) fuzz::Broken("cannot write the input");
    Templates::ClearCache();

    World world;
    const size_t before = world.ObjectCount();
    std::vector<TemplateError> errors;
    GameObject* go = Templates::Instantiate(world, "Fuzz/Input", {}, &errors);
    if (!go) {
        if (errors.empty()) fuzz::Broken("a refused template without an error");
        if (world.ObjectCount() != before) fuzz::Broken("a refused template left objects behind");
        return 0;
    }
    for (int i = 0; i < 3; ++i) world.Frame(1.0f / 30.0f);
    world.Destroy(go);
    world.Frame(1.0f / 30.0f);
    return 0;
}
