/*
 * Fills a label in Start and again in OnEnable if the language changed while it was hidden. Fill
 * records the language together with the text, and OnEnable compares against that record, so
 * showing an up-to-date label costs no lookup.
 */
#include "services/LocalizationText.h"

#include "engine/core/Log.h"
#include "services/Localization.h"

namespace loo {

void LocalizationText::Bind(TypeBuilder<LocalizationText>& b) {
    b.field("key", &LocalizationText::key)
        .state("text", &LocalizationText::text)
        .state("curLanguage", &LocalizationText::curLanguage);
}

LOO_REGISTER(LocalizationText)

void LocalizationText::Start() {
    // Set even when no label is found; OnEnable then stops at the empty `text`.
    m_ran = true;
    text = GetComponent<Text>();
    if (!text) {
        Log::Warn("localization: {} has no text label for \"{}\"", name(), key);
        return;
    }
    Fill();
}

void LocalizationText::OnEnable() {
    // The first enable comes before Start, which fills the label itself.
    if (!m_ran || !text) return;
    if (curLanguage != Localization::Instance()->curLanguage) Fill();
}

void LocalizationText::Fill() {
    Localization* loc = Localization::Instance();
    curLanguage = loc->curLanguage;
    text->SetText(loc->GetString(key));
}

}  // namespace loo
