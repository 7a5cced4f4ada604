#pragma once
// Adapters of networks with no working path in this build: they exist so the
// switches and queues of the ad manager keep their meaning.
#include <string>

#include "engine/core/Bind.h"
#include "game/core/Singleton.h"

namespace loo {

class AdmobSDK : public Singleton<AdmobSDK> {
    LOO_COMPONENT(AdmobSDK, Behaviour)
public:
    static void Bind(TypeBuilder<AdmobSDK>&) {}
};

// Empty: the ad manager's switch makes an object of this name; nothing loads or shows.
class TopOnSDK : public Singleton<TopOnSDK> {
    LOO_COMPONENT(TopOnSDK, Behaviour)
public:
    static void Bind(TypeBuilder<TopOnSDK>&) {}
};

class TTSDK : public Singleton<TTSDK> {
    LOO_COMPONENT(TTSDK, Behaviour)
public:
    static void Bind(TypeBuilder<TTSDK>&) {}
};

// The TT network's start-up parameters; nothing fills or reads them in this build.
struct TTADConfig {
    std::string appid;
    bool useTextureView = false;
    std::string appName;
    bool allowShowNotify = false;
    bool isDebug = false;
    int themeStatus = 0;
    bool supportMultiProcess = false;
};

class CorvoAdsSDK : public Singleton<CorvoAdsSDK> {
    LOO_COMPONENT(CorvoAdsSDK, Behaviour)
public:
    static void Bind(TypeBuilder<CorvoAdsSDK>& b);

    std::string androidGameId;
    std::string IOSGameId;
    std::string placements1 = "rewardedVideo";
    std::string placements2 = "video";

    void InitCorvoAds() {}
    void Awake() override;
    void Start() override;
};

}  // namespace loo
