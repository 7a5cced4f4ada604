#pragma once
// The adapter of the one ad network with a working path: interstitials, reward
// videos and a banner on the native ad SDK. A reward video's completion runs on the
// network's rewarded event only; a video closed before it never pays.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Bind.h"
#include "game/core/Singleton.h"

namespace loo {

class Ad;

class GdtSDK : public Singleton<GdtSDK> {
    LOO_COMPONENT(GdtSDK, Behaviour)
public:
    static void Bind(TypeBuilder<GdtSDK>& b);

    using RewardVideoCallBack = std::function<void()>;
    static constexpr const char* TagForLog = "GDT_Corvo";

    std::string appid;
    std::string bannerPosId;
    std::string intersititialPosId;
    std::string rewardVideoPosId;
    std::string nativeExpressPosId;
    bool videoInter = false;

    std::shared_ptr<Ad> interAd;
    std::shared_ptr<Ad> rewardVideoAd;
    std::shared_ptr<Ad> banner;

    // Class-wide, as the SDK's listeners see them; reset when an adapter starts.
    static inline bool isInterAdLoaded = false;
    static inline bool isRewardVideoLoaded = false;
    static inline RewardVideoCallBack rewardVideoCallBack;
    // Run when a shown reward video closes (watched or not), so the next one can load.
    static inline std::function<void()> rewardVideoClosed;

    bool IsInterAdReady() const;
    void LoadInterAd(bool videoMuted);
    void ShowInterAd();
    bool IsRewardVideoReady() const;
    void LoadReardVideoAd(bool videoMuted);
    void ShowRewardVideoAd(RewardVideoCallBack callback);
    void LoadAndShowBanner();
    void CloseBannerAdView();

    void InitID();
    void InitSDK();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace loo
