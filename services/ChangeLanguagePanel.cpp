/*
 * Steps through a list of languages with a button and shows the name of one on a label. Init finds
 * the current language in the list and wires the button; each press then moves the index on and,
 * with changeNow set, switches Localization, refreshes the label and raises the change event.
 */
#include "services/ChangeLanguagePanel.h"

#include "engine/core/Log.h"
#include "services/Localization.h"

namespace loo {

namespace {
// The listener's key: adding and removing must use the same one.
constexpr const char* kPressOp = "OnLanguageBtnPress";
}

void ChangeLanguagePanel::Bind(TypeBuilder<ChangeLanguagePanel>& b) {
    b.field("languageBtn", &ChangeLanguagePanel::languageBtn)
        .field("languageNameText", &ChangeLanguagePanel::languageNameText)
        .field("languageList", &ChangeLanguagePanel::languageList)
        .field("changeNow", &ChangeLanguagePanel::changeNow)
        .field("languageChangeEvent", &ChangeLanguagePanel::languageChangeEvent)
        .state("curLanguageIndex", &ChangeLanguagePanel::curLanguageIndex)
        .op("OnLanguageBtnPress", &ChangeLanguagePanel::OnLanguageBtnPress)
        .op("TriggerLanguageChangeEvent", &ChangeLanguagePanel::TriggerLanguageChangeEvent)
        .op("UpdateLanguageName", &ChangeLanguagePanel::UpdateLanguageName);
}

LOO_REGISTER(ChangeLanguagePanel)

void ChangeLanguagePanel::Init() {
    // If the current language is not in the list, curLanguageIndex keeps its earlier value.
    SystemLanguage cur = Localization::Instance()->curLanguage;
    for (size_t i = 0; i < languageList.size(); ++i)
        if (languageList[i] == cur) curLanguageIndex = int(i);  // the last match wins

    Button* button = languageBtn ? languageBtn.Get() : GetComponent<Button>();
    if (button) {
        Ref<ChangeLanguagePanel> self(this);
        button->onClick.RemoveListener(this, kPressOp);  // Init may run again
        button->onClick.AddListener(this, kPressOp, [self] {
            if (ChangeLanguagePanel* p = self.Get()) p->OnLanguageBtnPress();
        });
        // Remembers the button actually listened to, so OnDestroy can unhook it even if
        // languageBtn has changed since.
        m_bound = button;
    } else {
        Log::Warn("localization: language button {} has no button to listen to", name());
    }
    UpdateLanguageName();
}

// Moves the index before reading it and wraps at the end: with three languages, index 2 becomes 3
// and then 0. A negative index left from outside also ends at 0 or above.
SystemLanguage ChangeLanguagePanel::GetNextLanguage() {
    if (languageList.empty()) return SystemLanguage::Unknown;
    ++curLanguageIndex;
    if (curLanguageIndex < 0 || size_t(curLanguageIndex) >= languageList.size()) curLanguageIndex = 0;
    return languageList[size_t(curLanguageIndex)];
}

void ChangeLanguagePanel::OnLanguageBtnPress() {
    if (languageList.empty()) {
        Log::Warn("localization: language button {} has no languages to step through", name());
        return;
    }
    SystemLanguage sl = GetNextLanguage();
    // With changeNow off, a press only moves the index and the active language stays.
    if (!changeNow) return;
    Localization* loc = Localization::Instance();
    loc->UpdateSystemLanguage(sl);
    loc->SetLanguage(sl);
    // The label reads the language back from Localization, so it is refreshed after the switch,
    // and listeners are told last.
    UpdateLanguageName();
    TriggerLanguageChangeEvent();
}

void ChangeLanguagePanel::UpdateLanguageName() {
    Text* label = languageNameText.Get();
    if (!label) return;
    SystemLanguage shown = SystemLanguage::Unknown;
    // With changeNow set the label follows the active language, otherwise the entry at the index;
    // an index outside the list shows the name for Unknown.
    if (changeNow)
        shown = Localization::Instance()->curLanguage;
    else if (curLanguageIndex >= 0 && size_t(curLanguageIndex) < languageList.size())
        shown = languageList[size_t(curLanguageIndex)];
    label->SetText(Localization::GetLanguageShowName(shown));
}

void ChangeLanguagePanel::OnDestroy() {
    if (Button* b = m_bound.Get()) b->onClick.RemoveListener(this, kPressOp);
}

}  // namespace loo
