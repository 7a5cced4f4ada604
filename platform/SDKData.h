#pragma once
// The ad and analytics account ids of this build: the settings object "SDKData"
// (assets/Config/Settings.json). Missing entries read as empty.
#include <string>

namespace loo {

struct SDKData {
    std::string appName;
    std::string tdID;
    std::string corvoAdsAndroidGameId;
    std::string corvoAdsIOSGameId;
    std::string gadAPPID;
    std::string gadInterteristalPosIDV2;
    std::string gadRewardVideoPosID;
    std::string gadBannerPosIDV2;
    std::string gadNativeExpressPosId;
    bool videoGadInterAds = false;
    std::string umAndroidKey;

    // From the running app's settings.
    static SDKData Load();
};

}  // namespace loo
