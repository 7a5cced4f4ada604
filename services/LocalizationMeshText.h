#pragma once
// Puts the text of `key` on the world text of its object once, when it first runs.
#include <string>

#include "engine/core/Bind.h"
#include "engine/render/TextMesh.h"

namespace loo {

class LocalizationMeshText : public Behaviour {
    LOO_COMPONENT(LocalizationMeshText, Behaviour)
public:
    static void Bind(TypeBuilder<LocalizationMeshText>& b);

    Ref<TextMesh> textMesh;  // found on the same object
    std::string key;

    void Start() override;
};

}  // namespace loo
