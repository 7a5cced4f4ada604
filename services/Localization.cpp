/*
 * Keeps one table of texts in memory and answers lookups from it. At Awake the stored or device
 * language is settled and passed to SetLanguage, which finds the file by name, reads and parses
 * it, and swaps the table in. Storing and loading are separate steps: UpdateSystemLanguage only
 * writes the save store and SetLanguage only changes the running game, so a lasting change made at
 * once needs both.
 */
#include "services/Localization.h"

#include "engine/core/Log.h"
#include "engine/save/Prefs.h"
#include "services/LanguageFile.h"

namespace loo {

void Localization::Bind(TypeBuilder<Localization>& b) {
    b.field("languages", &Localization::languages)
        .state("curLanguage", &Localization::curLanguage)
        .readonly("entryCount", &Localization::entryCount)
        .op("SetLanguage", &Localization::SetLanguage)
        .op("UpdateSystemLanguage", &Localization::UpdateSystemLanguage);
}

LOO_REGISTER(Localization)

Localization::Localization() : languages{{"Lang/Chinese"}, {"Lang/English"}} {}

// Must equal the last part of a path in `languages`; the empty result tells SetLanguage that there
// is no table.
std::string Localization::LanguageFileName(SystemLanguage sl) {
    switch (sl) {
        case SystemLanguage::Chinese:
            return "Chinese";
        case SystemLanguage::English:
            return "English";
        default:
            return "";
    }
}

// Fixed names, each in its own language, so they read the same whichever table is loaded.
std::string Localization::GetLanguageShowName(SystemLanguage sl) {
    switch (sl) {
        case SystemLanguage::Chinese:
            return "简体中文";
        case SystemLanguage::English:
            return "English";
        default:
            return "";
    }
}

void Localization::InitSystemLanguage() {
    SaveStore& prefs = Prefs();
    std::string stored = prefs.GetString(kKeySystemLanguage, "");
    if (stored.empty()) {
        // First start: every Chinese variant reads the one Chinese table.
        SystemLanguage device = Device::Language();
        bool chinese = device == SystemLanguage::Chinese || device == SystemLanguage::ChineseSimplified ||
                       device == SystemLanguage::ChineseTraditional;
        SystemLanguage pick = chinese ? SystemLanguage::Chinese : SystemLanguage::English;
        // Stored before loading, so the device language is asked only while nothing is stored. A
        // ChineseTraditional device stores Chinese; one set to neither Chinese nor English stores
        // English.
        UpdateSystemLanguage(pick);
        stored = EnumName(pick);
        Log::Info("localization: first start, device language {}, texts in {}", EnumName(device), stored);
    }
    SystemLanguage chosen;
    if (stored == "Chinese") {
        chosen = SystemLanguage::Chinese;
    } else if (stored == "English") {
        chosen = SystemLanguage::English;
    } else {
        // The stored value is left as it is, and neither the current language nor the table
        // changes.
        Log::Warn("localization: stored language \"{}\" has no texts; none loaded", stored);
        return;
    }
    SetLanguage(chosen);
}

void Localization::UpdateSystemLanguage(SystemLanguage sl) {
    Prefs().SetString(kKeySystemLanguage, EnumName(sl));
}

void Localization::SetLanguage(SystemLanguage language) {
    if (language == curLanguage) return;
    curLanguage = language;
    std::string fileName = LanguageFileName(language);
    const AssetRef<TextAsset>* file = nullptr;
    // Compares only the last path part, so "Lang/English" matches "English" in whichever folder it
    // lies. If two entries match, the later one wins.
    if (!fileName.empty())
        for (auto& a : languages)
            if (AssetFileName(a.path) == fileName) file = &a;
    if (!file) {
        Log::Warn("localization: no language file for {}; the texts stay as they were", EnumName(language));
        return;
    }
    std::optional<std::string> text = LoadTextAsset(file->path);
    if (!text) {
        Log::Error("localization: cannot read the language file {}.txt; the texts stay as they were",
                   file->path);
        return;
    }
    LanguageTable table = ParseLanguageFile(*text);
    // Replaced only once the new file has been read, so a failed read keeps the old texts on
    // screen. Only the entries are moved out; the repeated key is still there for the log below.
    curLanguageDic = std::move(table.entries);
    // The reports belonged to the old table; the same key may be faulty in the new one too and is
    // then logged again.
    m_badFormats.clear();
    if (table.repeatedAtLine)
        Log::Error("localization: {}.txt:{}: key \"{}\" appears again; the first text is kept",
                   file->path, table.repeatedAtLine, table.repeatedKey);
}

// Returns a copy, which stays valid when a language change replaces the table. A missing key is
// not logged.
std::string Localization::GetString(const std::string& key) const {
    auto it = curLanguageDic.find(key);
    return it == curLanguageDic.end() ? std::string() : it->second;
}

std::string Localization::GetFormatString(const std::string& key, const std::vector<FormatArg>& p) const {
    auto it = curLanguageDic.find(key);
    if (it == curLanguageDic.end()) return {};
    std::string why;
    if (auto s = CompositeFormat(it->second, p, &why)) return *s;
    // `insert` reports true only for a new key, so a label refreshed often logs its fault once.
    // For "{0} of {1}" with one argument, `why` is "argument {1} with only 1 given at 7".
    if (m_badFormats.insert(key).second)
        Log::Error("localization: the {} text of \"{}\" does not format ({}): \"{}\"", EnumName(curLanguage),
                   key, why, it->second);
    return it->second;
}

}  // namespace loo
