#pragma once
// The ad manager's reward-video and interstitial entry points, on the native ad
// network. A reward runs only when the network reports the video as watched to the
// end; at most one reward is pending. (The rotation queues, the consent start-up,
// the adapters and the banner come with the rest of the ad manager.)
#include <functional>
#include <memory>

#include "engine/core/Bind.h"
#include "game/core/Singleton.h"

namespace loo {

class Ad;

class SDKManager : public Singleton<SDKManager> {
    LOO_COMPONENT(SDKManager, Behaviour)
public:
    static void Bind(TypeBuilder<SDKManager>& b);

    using RewardVideoCallBack = std::function<void()>;

    static constexpr const char* kNotReadyToast = "广告还没准备好(G)";

    RewardVideoCallBack rewardVideoCallBack;

    // Stores the reward (replacing a pending one) and shows a ready video; with none
    // ready: the toast, a new load, and the reward stays pending.
    void ShowRewardVideo(RewardVideoCallBack callback);
    void LoadRewardVideo();
    void LoadInterAd();
    // Shows a ready interstitial, or else starts loading one.
    void ShowInterAd();

    bool HasPendingReward() const { return bool(rewardVideoCallBack); }
    bool IsRewardVideoReady() const;

    void Awake() override;
    void OnDestroy() override;

private:
    void EnsureAds();
    void OnRewardEvent(int event);

    std::shared_ptr<Ad> m_reward;
    std::shared_ptr<Ad> m_inter;
    bool m_showing = false;
};

}  // namespace loo
