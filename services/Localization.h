#pragma once
// The texts of the current language, looked up by key. The language is picked on
// the first start from the device language and then kept in the save store as
// "Chinese" or "English"; a change goes through ChangeLanguagePanel.
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Bind.h"
#include "engine/device/Device.h"
#include "game/core/Singleton.h"
#include "services/CompositeFormat.h"
#include "services/TextAsset.h"

namespace loo {

class Localization : public Singleton<Localization> {
    LOO_COMPONENT(Localization, Behaviour)
public:
    static void Bind(TypeBuilder<Localization>& b);
    Localization();

    static constexpr const char* kKeySystemLanguage = "systemLanguage";

    // The language whose table is loaded.
    SystemLanguage curLanguage = SystemLanguage::Unknown;
    // The language files; each is found by its file name ("Lang/English" for English).
    std::vector<AssetRef<TextAsset>> languages;

    // Chooses the start language (the stored choice, else the device's) and loads it.
    void InitSystemLanguage();
    // Stores the choice for the next start.
    void UpdateSystemLanguage(SystemLanguage sl);
    // Loads that language's table; the same language again does nothing.
    void SetLanguage(SystemLanguage language);

    // Empty when the table has no such key.
    std::string GetString(const std::string& key) const;
    // The text used as a composite format ("{0}"…). A text that does not format is
    // a data fault: it is logged and shown as it stands.
    std::string GetFormatString(const std::string& key, const std::vector<FormatArg>& p) const;
    bool HasKey(const std::string& key) const { return curLanguageDic.count(key) != 0; }
    int entryCount() const { return int(curLanguageDic.size()); }

    static std::string GetLanguageShowName(SystemLanguage sl);
    // The file name of a language with a table ("Chinese", "English"), else "".
    static std::string LanguageFileName(SystemLanguage sl);

    // Before any other component of the scene first runs, so every panel and the
    // level catalogue find their texts.
    void Awake() override { InitSystemLanguage(); }

private:
    std::unordered_map<std::string, std::string> curLanguageDic;
    mutable std::set<std::string> m_badFormats;  // reported once per table
};

}  // namespace loo
