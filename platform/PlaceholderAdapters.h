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
