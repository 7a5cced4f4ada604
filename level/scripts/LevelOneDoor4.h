#pragma once
// Spell "open" by cycling four letters.
#include <string>

#include "engine/core/Bind.h"
#include "engine/render/TextMesh.h"

namespace loo {

class LevelOneDoor4 : public Behaviour {
    LOO_COMPONENT(LevelOneDoor4, Behaviour)
public:
    static void Bind(TypeBuilder<LevelOneDoor4>& b);

    Ref<TextMesh> lText, oText, cText, kText;
    Ref<GameObject> doorObject;
    Ref<GameObject> targetObject;

    void LText() { UpdateTextMesh(lText.Get()); }
    void OText() { UpdateTextMesh(oText.Get()); }
    void CText() { UpdateTextMesh(cText.Get()); }
    void KText() { UpdateTextMesh(kText.Get()); }
    void JudgeResult();
    // "a".."y" step on, "z" wraps to "a"; anything else becomes empty.
    static std::string GetNextLetter(std::string letter);

private:
    void UpdateTextMesh(TextMesh* text);
};

}  // namespace loo
