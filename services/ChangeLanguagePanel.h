#pragma once
// A button that steps through `languageList`. With `changeNow` the new language is
// stored and loaded at once and `languageChangeEvent` tells the panels to refresh.
#include <vector>

#include "engine/core/Bind.h"
#include "engine/core/WiredEvent.h"
#include "engine/device/Device.h"
#include "engine/gui/Button.h"
#include "engine/gui/Text.h"

namespace loo {

class ChangeLanguagePanel : public Behaviour {
    LOO_COMPONENT(ChangeLanguagePanel, Behaviour)
public:
    static void Bind(TypeBuilder<ChangeLanguagePanel>& b);

    Ref<Button> languageBtn;  // none: the button on this object
    Ref<Text> languageNameText;
    std::vector<SystemLanguage> languageList;
    int curLanguageIndex = 0;
    bool changeNow = false;
    VoidEvent languageChangeEvent;

    void Init();
    void OnLanguageBtnPress();
    void TriggerLanguageChangeEvent() { languageChangeEvent.Invoke(); }
    // Steps to the next entry, wrapping; Unknown when the list is empty.
    SystemLanguage GetNextLanguage();
    void UpdateLanguageName();

    void Start() override { Init(); }
    void OnDestroy() override;

private:
    Ref<Button> m_bound;
};

}  // namespace loo
