#pragma once
// The one way the game reaches advertising. Starts the ad and analytics adapters
// once the player has accepted the terms (or the build needs no consent), rotates
// reward videos and interstitials through ordered network queues, and turns a
// panel's reward into a reward video: the reward runs only when the network
// reports the video as watched; at most one reward is pending.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Bind.h"
#include "game/PeloGameData.h"
#include "game/core/Singleton.h"
#include "platform/SDKData.h"

namespace loo {

enum class EADType { CorvoAds = 0, Admob = 1, Gad = 2, TT = 3, Yomob = 4, TopOn = 5, None = 6 };

class PrivacyUI;
class GdtSDK;

class SDKManager : public Singleton<SDKManager> {
    LOO_COMPONENT(SDKManager, Behaviour)
public:
    static void Bind(TypeBuilder<SDKManager>& b);

    using RewardVideoCallBack = std::function<void()>;

    static constexpr const char* kNotReadyToast = "广告还没准备好(G)";
    static constexpr float kFcmDelay = 0.2f;

    Ref<PrivacyUI> privacyUI;
    bool Admob = false;
    bool AdmobTest = false;
    bool Gad = false;
    bool Umeng = false;
    bool TT = false;
    bool vantuFcm = false;
    bool TopOn = false;
    bool CorvoAds = false;
    EADType bannerAdType = EADType::CorvoAds;
    std::vector<EADType> rewardVideoQueue;
    std::vector<EADType> interQueue;
    int curRewardVideoIndex = 0;
    int curInterIndex = 0;
    RewardVideoCallBack rewardVideoCallBack;

    // Loaded on first read.
    const SDKData& SdkData();

    // Once, from the bootstrap: the consent gate, then InitSdk.
    void InitSDKManager();
    void InitSdk();
    void SetParent(GameObject* go);
    void CallVantuFcm();
    // Whether the adapters have been started (after consent).
    bool sdkStarted() const { return m_sdkStarted; }
    // Whether the consent gate lets the adapters start without the dialog.
    bool ConsentNotNeeded() const;

    // Stores the reward (replacing a pending one) and shows the next network's video.
    void ShowRewardVideo(RewardVideoCallBack callback);
    void LoadRewardVideo();
    void LoadGadRewardVideo();
    void ShowGadRewardVideo();
    // Networks without a working path in this build.
    void LoadTTRewardVideo() {}
    void LoadAdmobRewardVideo() {}
    void LoadTopOnRewardVideo() {}
    void ShowTTRewardVideo() {}
    void ShowAdmobRewardVideo() {}
    void ShowTopOnRewardVideo() {}
    EADType GetNextRewardVideoType();

    void LoadInterAd();
    // The next network of the rotation shows; pacing is the game controller's.
    void ShowInterAd();
    EADType GetNextInterType();

    void ShowBanner();
    void HideBanner();

    bool HasPendingReward() const { return bool(rewardVideoCallBack); }
    bool IsRewardVideoReady() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    GdtSDK* Gdt() const;
    // From Main; without the bootstrap (the game scene run on its own) from the settings.
    std::pair<EChannelType, EGameType> ChannelAndTitle() const;

    std::optional<SDKData> m_sdkData;
    bool m_initCalled = false;
    bool m_sdkStarted = false;
    bool m_duplicate = false;
};

}  // namespace loo

LOO_ENUM(loo::EADType, {"CorvoAds", 0}, {"Admob", 1}, {"Gad", 2}, {"TT", 3}, {"Yomob", 4}, {"TopOn", 5},
         {"None", 6})
