#pragma once
// Asset reference kinds the panels use in their fields.
#include "engine/core/Codec.h"

namespace loo {

// An object template ("UI/LevelItem" -> assets/UI/LevelItem.json).
struct UITemplateAsset {
    static constexpr const char* kind = "template";
};
using UITemplateRef = AssetRef<UITemplateAsset>;

}  // namespace loo
