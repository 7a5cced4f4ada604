/*
 * Checks the shipped language files against each other and against what the game asks for. Wanted
 * keys come from the constants in TextKey::kAll, from literals found by scanning the source
 * folders, and from label components in the JSON assets. Each wanted key must be in both files,
 * and each text must be accepted by CompositeFormat. The last test goes through a real
 * Localization object to show that the shipped texts arrive there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "engine/device/Device.h"
#include "engine/template/AssetKinds.h"
#include "services/CompositeFormat.h"
#include "services/LanguageFile.h"
#include "services/Localization.h"
#include "services/TextKeys.h"
#include "tests/services/ServicesFixture.h"

namespace fs = std::filesystem;

namespace loo::test {
namespace {

const char* const kFiles[] = {"Lang/Chinese", "Lang/English"};

// A missing asset is recorded as a failure and then read as an empty table, so the calling test
// goes on and reports what else is wrong.
LanguageTable Shipped(const std::string& path) {
    auto text = LoadTextAsset(path);
    EXPECT_TRUE(text) << path;
    return ParseLanguageFile(text.value_or(""));
}

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Literal keys handed to GetString / GetFormatString anywhere in the game's code.
std::set<std::string> KeysInCode() {
    std::set<std::string> keys;
    // Only a string literal as the first argument is caught, so GetString("title") yields title
    // while GetString(TextKey::SevenDay) yields nothing. Keys passed as constants are covered by
    // TextKey::kAll instead.
    const std::regex call(R"((?:GetString|GetFormatString)\s*\(\s*"([^"]*)\")");
    for (const char* layer : {"game", "level", "actors", "ui", "services", "platform"}) {
        fs::path dir = fs::path(LOO_SOURCE_DIR) / layer;
        // The directory iterator throws on a path that is not a directory, so an absent layer is
        // skipped first.
        if (!fs::is_directory(dir)) continue;
        for (auto& e : fs::recursive_directory_iterator(dir)) {
            auto ext = e.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            // The regex iterator keeps positions inside src, so the text needs a name that
            // outlives the loop.
            std::string src = Slurp(e.path());
            for (std::sregex_iterator it(src.begin(), src.end(), call), end; it != end; ++it)
                keys.insert((*it)[1].str());
        }
    }
    return keys;
}

// Keys of the label components in every template and scene.
void CollectTemplateKeys(const nlohmann::json& j, std::set<std::string>& keys) {
    // Two shapes carry a key. A component is {"type": "LocalizationText", "fields": {"key":
    // "title"}}, and an override is {"LocalizationText": {"key": "title"}}. The type checks come
    // before each get, which would throw on a value that is not a string.
    static const std::set<std::string> kLabelTypes{"LocalizationText", "LocalizationMeshText"};
    if (j.is_object()) {
        if (j.contains("type") && j["type"].is_string() && kLabelTypes.count(j["type"].get<std::string>()) &&
            j.contains("fields") && j["fields"].contains("key") && j["fields"]["key"].is_string())
            keys.insert(j["fields"]["key"].get<std::string>());
        for (auto& [name, v] : j.items()) {
            if (kLabelTypes.count(name) && v.is_object() && v.contains("key") && v["key"].is_string())
                keys.insert(v["key"].get<std::string>());  // a field override on a nested template
            // Recursion goes on below a matching object too, so labels at any depth are found.
            CollectTemplateKeys(v, keys);
        }
    } else if (j.is_array()) {
        for (auto& v : j) CollectTemplateKeys(v, keys);
    }
}

std::set<std::string> KeysInTemplates() {
    std::set<std::string> keys;
    fs::path root = fs::path(LOO_SOURCE_DIR) / "assets";
    for (auto& e : fs::recursive_directory_iterator(root)) {
        if (e.path().extension() != ".json") continue;
        // The false turns exceptions off. Text that is not valid JSON comes back as a discarded
        // value and is passed over.
        auto j = nlohmann::json::parse(Slurp(e.path()), nullptr, false);
        if (!j.is_discarded()) CollectTemplateKeys(j, keys);
    }
    return keys;
}

TEST(LanguageFiles, BothReadToTheEndWithTheSameKeys) {
    // The order of kFiles matters here: index 0 is Chinese and index 1 is English.
    LanguageTable zh = Shipped(kFiles[0]), en = Shipped(kFiles[1]);
    EXPECT_EQ(zh.repeatedAtLine, 0) << "Chinese repeats " << zh.repeatedKey;
    EXPECT_EQ(en.repeatedAtLine, 0) << "English repeats " << en.repeatedKey;
    // One loop per direction is needed, since walking one table cannot show keys that exist only
    // in the other.
    for (auto& [k, v] : zh.entries) {
        EXPECT_TRUE(en.entries.count(k)) << k << " is missing in English";
        EXPECT_FALSE(v.empty()) << k << " is empty in Chinese";
    }
    for (auto& [k, v] : en.entries) {
        EXPECT_TRUE(zh.entries.count(k)) << k << " is missing in Chinese";
        EXPECT_FALSE(v.empty()) << k << " is empty in English";
    }
}

TEST(LanguageFiles, EveryKeyTheGameAsksForIsInBoth) {
    std::set<std::string> wanted(TextKey::kAll.begin(), TextKey::kAll.end());
    for (auto& k : KeysInCode()) wanted.insert(k);
    for (auto& k : KeysInTemplates()) wanted.insert(k);
    for (const char* file : kFiles) {
        LanguageTable t = Shipped(file);
        for (auto& k : wanted) EXPECT_TRUE(t.entries.count(k)) << file << " has no \"" << k << "\"";
    }
}

TEST(LanguageFiles, EveryTextFormats) {
    // Ten arguments fill {0} to {9}, so a text that uses {10} would fail here.
    const std::vector<FormatArg> args(10, FormatArg(1));
    for (const char* file : kFiles) {
        LanguageTable t = Shipped(file);
        for (auto& [k, v] : t.entries) {
            std::string why;
            EXPECT_TRUE(CompositeFormat(v, args, &why)) << file << " " << k << ": " << why;
        }
        // For an absent key, operator[] gives an empty text, so the check fails with a message
        // instead of throwing.
        EXPECT_NE(t.entries[TextKey::SevenDay].find("{0}"), std::string::npos) << file;
    }
}

TEST(LanguageFiles, TemplatesKnowTextAssets) {
    EXPECT_TRUE(AssetKinds::Exists(TextAsset::kind, "Lang/English"));
    EXPECT_FALSE(AssetKinds::Exists(TextAsset::kind, "Lang/Klingon"));
    EXPECT_FALSE(AssetKinds::Exists(TextAsset::kind, "../assets/Lang/English"));
}

TEST_F(ServicesTest, AManagerMadeOnFirstUseReadsTheShippedTexts) {
    // The override has to come before the first Instance call. The test's store is empty, so the
    // manager takes its language from the device at that moment.
    Device::SetLanguageOverride("zh-CN");
    Localization* loc = Localization::Instance();
    EXPECT_EQ(loc->curLanguage, SystemLanguage::Chinese);
    EXPECT_EQ(loc->GetFormatString(TextKey::SevenDay, {3}), "第3天");
    loc->SetLanguage(SystemLanguage::English);
    EXPECT_EQ(loc->GetFormatString(TextKey::SevenDay, {3}), "Day 3");
    EXPECT_EQ(loc->GetString(TextKey::SevenDayAlreadyGet), "Already claimed today.\nCome back tomorrow!");
}

}  // namespace
}  // namespace loo::test
