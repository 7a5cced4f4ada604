/*
 * Fills the id record from two JSON sources through one pair of key-to-member tables. Load names
 * the asset and LoadFrom does the work: it starts from the settings, then applies the file on top,
 * so a key the file leaves out keeps its settings value. A missing or malformed file ends the path
 * early with the settings alone.
 */
#include "platform/SDKData.h"

#include <fstream>

#include "engine/app/AppConfig.h"
#include "engine/core/AssetPaths.h"
#include "engine/core/Log.h"

namespace loo {

namespace {

// Pairs a JSON key with a member pointer, so one loop in Apply fills the string ids; a new id is
// read only once it has a row in the table. The rows take the key from the member's name, so
// renaming a member also renames the key it is read from.
struct StrField {
    const char* key;
    std::string SDKData::*member;
};
struct BoolField {
    const char* key;
    bool SDKData::*member;
};

// clang-format off
#define LOO_SDK_STR(name) StrField{#name, &SDKData::name}
// clang-format on

const StrField kStrings[] = {
    LOO_SDK_STR(appName),
    LOO_SDK_STR(tdID),
    LOO_SDK_STR(admobAndroidAppID),
    LOO_SDK_STR(admobAndroidBannerID),
    LOO_SDK_STR(admobAndroidInterstitialID),
    LOO_SDK_STR(admobAndroidRewardVideoID),
    LOO_SDK_STR(admobAndroidNatieID),
    LOO_SDK_STR(admobIOSAppID),
    LOO_SDK_STR(admobIOSBannerID),
    LOO_SDK_STR(admobIOSInterstitialID),
    LOO_SDK_STR(admobIOSRewardVideoID),
    LOO_SDK_STR(admobIOSNatieID),
    LOO_SDK_STR(mtaAndroidAppKey),
    LOO_SDK_STR(mtaIOSAppKey),
    LOO_SDK_STR(corvoAdsAndroidGameId),
    LOO_SDK_STR(corvoAdsIOSGameId),
    LOO_SDK_STR(gadAPPID),
    LOO_SDK_STR(gadBannerPosID),
    LOO_SDK_STR(gadInterteristalPosID),
    LOO_SDK_STR(gadBannerPosIDV2),
    LOO_SDK_STR(gadInterteristalPosIDV2),
    LOO_SDK_STR(gadRewardVideoPosID),
    LOO_SDK_STR(gadSplashPosID),
    LOO_SDK_STR(gadNativeExpressPosId),
    LOO_SDK_STR(gadIOSAPPID),
    LOO_SDK_STR(gadIOSInterPosIDV2),
    LOO_SDK_STR(gadIOSBannerPosIDV2),
    LOO_SDK_STR(gadIOSReweardVideoPosID),
    LOO_SDK_STR(gadIOSNativeExpressPosID),
    LOO_SDK_STR(gad_JH_RewardVideoPosId),
    LOO_SDK_STR(gad_JH_InterPosId),
    LOO_SDK_STR(gad_JH_IOS_RewardVideoPosId),
    LOO_SDK_STR(gad_JH_IOS_InterPosId),
    LOO_SDK_STR(umAndroidKey),
    LOO_SDK_STR(umIOSKey),
    LOO_SDK_STR(buglyAndroidId),
    LOO_SDK_STR(buglyIOSId),
    LOO_SDK_STR(ymAppid),
    LOO_SDK_STR(ymBannerId),
    LOO_SDK_STR(ymInterImageId),
    LOO_SDK_STR(ymInterVideoId),
    LOO_SDK_STR(ymRewardVideoId),
    LOO_SDK_STR(ttAppid),
    LOO_SDK_STR(ttBannerCodeId),
    LOO_SDK_STR(ttInterCodeId),
    LOO_SDK_STR(ttRewardVideoCodeId),
    LOO_SDK_STR(ttIOSAppid),
    LOO_SDK_STR(ttIOSBannerCodeId),
    LOO_SDK_STR(ttIOSInterCodeId),
    LOO_SDK_STR(ttIOSRewardVideoCodeId),
    LOO_SDK_STR(topOnAppKey),
    LOO_SDK_STR(topOnAndroidAppId),
    LOO_SDK_STR(topOnAndroidInterId),
    LOO_SDK_STR(topOnAndroidRewardVideoId),
    LOO_SDK_STR(topOnIOSAppId),
    LOO_SDK_STR(topOnIOSInterId),
    LOO_SDK_STR(topOnIOSRewardVideoId),
};

#undef LOO_SDK_STR

// These keys are written by hand and must be kept equal to the names used in the JSON.
const BoolField kBools[] = {
    {"videoGadInterAds", &SDKData::videoGadInterAds},
    {"gadJuHe", &SDKData::gadJuHe},
};

SDKData FromSettings() {
    SDKData d;
    const auto& s = AppConfig::Get().settings;
    auto it = s.find("SDKData");
    if (it != s.end() && it->is_object()) d.Apply(*it);
    return d;
}

}  // namespace

// Type decides, not content: a number under a string key is skipped, while an empty string is
// written and blanks the earlier value. With settings {ttAppid: a, umIOSKey: b} and a file
// {ttAppid: c}, the result is c and b.
void SDKData::Apply(const nlohmann::json& j) {
    if (!j.is_object()) return;
    for (const StrField& f : kStrings) {
        auto it = j.find(f.key);
        if (it != j.end() && it->is_string()) this->*f.member = it->get<std::string>();
    }
    for (const BoolField& f : kBools) {
        auto it = j.find(f.key);
        if (it != j.end() && it->is_boolean()) this->*f.member = it->get<bool>();
    }
}

SDKData SDKData::LoadFrom(const std::string& file) {
    SDKData d = FromSettings();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Warn("SDKData: {} is missing; the ad ids not in the settings stay empty", file);
        return d;
    }
    // With exceptions turned off, bad syntax comes back as a discarded value. The object check
    // then catches valid JSON of another shape, such as an array.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("SDKData: {} is not a JSON object; the ad ids not in the settings stay empty", file);
        return d;
    }
    d.Apply(j);
    return d;
}

SDKData SDKData::Load() {
    return LoadFrom(AssetPaths::Assets() + "/Config/SDKData.json");
}

}  // namespace loo
