#pragma once
// Puts the text of `key` on the GUI label of its object. A language change
// reaches it the next time its object is shown.
#include <string>

#include "engine/core/Bind.h"
#include "engine/device/Device.h"
#include "engine/gui/Text.h"

namespace loo {

class LocalizationText : public Behaviour {
    LOO_COMPONENT(LocalizationText, Behaviour)
public:
    static void Bind(TypeBuilder<LocalizationText>& b);

    Ref<Text> text;  // found on the same object
    std::string key;
    SystemLanguage curLanguage = SystemLanguage::Unknown;  // the language the label shows

    void Start() override;
    void OnEnable() override;

private:
    void Fill();
    bool m_ran = false;
};

}  // namespace loo
