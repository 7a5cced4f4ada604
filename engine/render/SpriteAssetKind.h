#pragma once
// Teaches the template loader (and its lint) what a "sprite" asset is: a name
// the sprite manifest or the art folder knows (readable or not). Header-only, because the render
// library does not link the template library; call it once at start-up from
// code that links both (the app, the lint, tests).
#include "engine/render/Sprite.h"
#include "engine/template/AssetKinds.h"

namespace loo {

inline void RegisterSpriteAssetKind() {
    AssetKinds::Register(SpriteAsset::kind,
                         [](const std::string& path) {
                             // A damaged file is still there: it draws as nothing, logged, instead
                             // of failing every template (and the start scene) that shows it.
                             SpriteLibrary& lib = SpriteLibrary::Catalog();
                             return lib.Exists(path) || lib.Damaged(path);
                         });
}

}  // namespace loo
