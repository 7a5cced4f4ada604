#pragma once
// The ad and analytics account ids of this build. They come from the asset
// Config/SDKData.json; the settings object "SDKData" may supply them too, and the
// asset wins where both name an id. Missing entries read as empty.
#include <nlohmann/json.hpp>
#include <string>

namespace loo {

struct SDKData {
    std::string appName;
    std::string tdID;

    std::string admobAndroidAppID;
    std::string admobAndroidBannerID;
    std::string admobAndroidInterstitialID;
    std::string admobAndroidRewardVideoID;
    std::string admobAndroidNatieID;
    std::string admobIOSAppID;
    std::string admobIOSBannerID;
    std::string admobIOSInterstitialID;
    std::string admobIOSRewardVideoID;
    std::string admobIOSNatieID;

    std::string mtaAndroidAppKey;
    std::string mtaIOSAppKey;

    std::string corvoAdsAndroidGameId;
    std::string corvoAdsIOSGameId;

    std::string gadAPPID;
    std::string gadBannerPosID;
    std::string gadInterteristalPosID;
    std::string gadBannerPosIDV2;
    bool videoGadInterAds = false;
    std::string gadInterteristalPosIDV2;
    std::string gadRewardVideoPosID;
    std::string gadSplashPosID;
    std::string gadNativeExpressPosId;

    std::string gadIOSAPPID;
    std::string gadIOSInterPosIDV2;
    std::string gadIOSBannerPosIDV2;
    std::string gadIOSReweardVideoPosID;
    std::string gadIOSNativeExpressPosID;

    bool gadJuHe = false;
    std::string gad_JH_RewardVideoPosId;
    std::string gad_JH_InterPosId;
    std::string gad_JH_IOS_RewardVideoPosId;
    std::string gad_JH_IOS_InterPosId;

    std::string umAndroidKey;
    std::string umIOSKey;

    std::string buglyAndroidId;
    std::string buglyIOSId;

    std::string ymAppid;
    std::string ymBannerId;
    std::string ymInterImageId;
    std::string ymInterVideoId;
    std::string ymRewardVideoId;

    std::string ttAppid;
    std::string ttBannerCodeId;
    std::string ttInterCodeId;
    std::string ttRewardVideoCodeId;
    std::string ttIOSAppid;
    std::string ttIOSBannerCodeId;
    std::string ttIOSInterCodeId;
    std::string ttIOSRewardVideoCodeId;

    std::string topOnAppKey;
    std::string topOnAndroidAppId;
    std::string topOnAndroidInterId;
    std::string topOnAndroidRewardVideoId;
    std::string topOnIOSAppId;
    std::string topOnIOSInterId;
    std::string topOnIOSRewardVideoId;

    // The asset under the assets folder, over the running app's settings.
    static SDKData Load();
    // The same from a given file (tests, tools). A missing or broken file is
    // logged and leaves the settings' ids (or none) in place.
    static SDKData LoadFrom(const std::string& file);
    // Overwrites the ids that the object names; other keys and wrong types are ignored.
    void Apply(const nlohmann::json& j);
};

}  // namespace loo
