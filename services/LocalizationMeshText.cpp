#include "services/LocalizationMeshText.h"

#include "engine/core/Log.h"
#include "services/Localization.h"

namespace loo {

void LocalizationMeshText::Bind(TypeBuilder<LocalizationMeshText>& b) {
    b.field("key", &LocalizationMeshText::key).state("textMesh", &LocalizationMeshText::textMesh);
}

LOO_REGISTER(LocalizationMeshText)

void LocalizationMeshText::Start() {
    textMesh = GetComponent<TextMesh>();
    TextMesh* mesh = textMesh.Get();
    if (!mesh) {
        Log::Warn("localization: {} has no world text for \"{}\"", name(), key);
        return;
    }
    // Ten times the glyph pixels at a tenth of the size: the same height, sharper.
    // A font size of 0 stands for the default; scaling 0 would keep the default
    // and leave the text a tenth as tall.
    int size = mesh->fontSize > 0 ? mesh->fontSize : TextMesh::kDefaultFontSize;
    mesh->fontSize = size * 10;
    mesh->characterSize *= 0.1f;
    mesh->SetText(Localization::Instance()->GetString(key));
}

}  // namespace loo
