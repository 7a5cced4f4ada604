#include "platform/SDKData.h"

#include "engine/app/AppConfig.h"
#include "engine/core/Log.h"

namespace loo {

namespace {

std::string Str(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

SDKData SDKData::Load() {
    SDKData d;
    const auto& s = AppConfig::Get().settings;
    auto it = s.find("SDKData");
    if (it == s.end() || !it->is_object()) {
        Log::Warn("SDKData: no ad configuration in the settings; the ids are empty");
        return d;
    }
    const auto& j = *it;
    d.appName = Str(j, "appName");
    d.tdID = Str(j, "tdID");
    d.corvoAdsAndroidGameId = Str(j, "corvoAdsAndroidGameId");
    d.corvoAdsIOSGameId = Str(j, "corvoAdsIOSGameId");
    d.gadAPPID = Str(j, "gadAPPID");
    d.gadInterteristalPosIDV2 = Str(j, "gadInterteristalPosIDV2");
    d.gadRewardVideoPosID = Str(j, "gadRewardVideoPosID");
    d.gadBannerPosIDV2 = Str(j, "gadBannerPosIDV2");
    d.gadNativeExpressPosId = Str(j, "gadNativeExpressPosId");
    auto v = j.find("videoGadInterAds");
    d.videoGadInterAds = v != j.end() && v->is_boolean() && v->get<bool>();
    d.umAndroidKey = Str(j, "umAndroidKey");
    return d;
}

}  // namespace loo
