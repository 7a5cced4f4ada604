#pragma once
// Asset reference kinds the actors use in their fields.
#include "engine/core/Codec.h"

namespace loo {

// An object template ("Effects/UnitDied" -> assets/Effects/UnitDied.json).
struct ActorTemplateAsset {
    static constexpr const char* kind = "template";
};
using ActorTemplateRef = AssetRef<ActorTemplateAsset>;

}  // namespace loo
