/*
 * Steps four letters through the alphabet and opens the door when they read "open". A wired call
 * for one letter advances its text and then has JudgeResult look at all four, so the texts
 * themselves are the only state.
 */
#include "level/scripts/LevelOneDoor4.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "services/SoundManager.h"

namespace loo {

void LevelOneDoor4::Bind(TypeBuilder<LevelOneDoor4>& b) {
    b.field("lText", &LevelOneDoor4::lText)
        .field("oText", &LevelOneDoor4::oText)
        .field("cText", &LevelOneDoor4::cText)
        .field("kText", &LevelOneDoor4::kText)
        .field("doorObject", &LevelOneDoor4::doorObject)
        .field("targetObject", &LevelOneDoor4::targetObject)
        .op("LText", &LevelOneDoor4::LText)
        .op("OText", &LevelOneDoor4::OText)
        .op("CText", &LevelOneDoor4::CText)
        .op("KText", &LevelOneDoor4::KText)
        .op("JudgeResult", &LevelOneDoor4::JudgeResult);
}

std::string LevelOneDoor4::GetNextLetter(std::string letter) {
    // The size is tested first, so letter[0] is read only from a one-character string.
    if (letter.size() != 1 || letter[0] < 'a' || letter[0] > 'z') return "";
    return std::string(1, letter[0] == 'z' ? 'a' : char(letter[0] + 1));
}

void LevelOneDoor4::UpdateTextMesh(TextMesh* text) {
    if (!text) {
        Log::Warn("{}: letter text unset", gameObject()->name());
        return;
    }
    // An empty text stays empty, while "n" becomes "o".
    text->text = GetNextLetter(text->text);
    JudgeResult();
}

void LevelOneDoor4::JudgeResult() {
    TextMesh *l = lText.Get(), *o = oText.Get(), *c = cText.Get(), *k = kText.Get();
    // All four texts are needed; with one unset the word can't match.
    if (!l || !o || !c || !k) return;
    if (l->text != "o" || o->text != "p" || c->text != "e" || k->text != "n") return;
    if (GameObject* d = doorObject.Get()) d->SetActive(false);
    if (GameObject* t = targetObject.Get()) t->SetActive(true);
    SoundManager::Instance()->PlayAudio("OpenDoor", false, 1);
}

LOO_REGISTER(LevelOneDoor4)

}  // namespace loo
