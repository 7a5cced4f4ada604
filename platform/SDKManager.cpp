#include "platform/SDKManager.h"

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/native/NativePlatform.h"
#include "game/GameCtrl.h"

namespace loo {

void SDKManager::Bind(TypeBuilder<SDKManager>& b) {
    b.readonly("hasPendingReward", &SDKManager::HasPendingReward)
        .readonly("rewardVideoReady", &SDKManager::IsRewardVideoReady)
        .op("LoadRewardVideo", &SDKManager::LoadRewardVideo)
        .op("LoadInterAd", &SDKManager::LoadInterAd)
        .op("ShowInterAd", &SDKManager::ShowInterAd);
}

void SDKManager::Awake() {
    SetInstance(this);
    // The controller's preloads and interstitial pacing come here.
    Ref<SDKManager> self = this;
    GameCtrl::Ads() = {
        [self] {
            if (SDKManager* s = self.Get()) s->LoadInterAd();
        },
        [self] {
            if (SDKManager* s = self.Get()) s->LoadRewardVideo();
        },
        [self] {
            if (SDKManager* s = self.Get()) s->ShowInterAd();
        },
    };
}

void SDKManager::OnDestroy() {
    if (Peek() == this) {
        SetInstance(nullptr);
        GameCtrl::Ads() = {};
    }
    m_reward.reset();
    m_inter.reset();
}

void SDKManager::EnsureAds() {
    if (!NativePlatform::HasCurrent()) return;
    AdNetwork& net = NativePlatform::Current().ads();
    Ref<SDKManager> self = this;
    // Network events arrive on the main thread, through the native queue.
    if (!m_reward)
        m_reward = net.CreateRewardVideo("reward", [self](AdEvent e, const std::string&) {
            if (SDKManager* s = self.Get()) s->OnRewardEvent(int(e));
        });
    if (!m_inter)
        m_inter = net.CreateInterstitial("inter", [](AdEvent e, const std::string& msg) {
            if (e == AdEvent::Error) Log::Info("SDKManager: interstitial: {}", msg);
        });
}

bool SDKManager::IsRewardVideoReady() const {
    return m_reward && m_reward->IsLoaded();
}

void SDKManager::ShowRewardVideo(RewardVideoCallBack callback) {
    rewardVideoCallBack = std::move(callback);
    EnsureAds();
    if (!m_reward) {
        Log::Warn("SDKManager: no ad network; the reward stays pending");
        return;
    }
    if (m_reward->IsLoaded() && m_reward->Show()) return;
    Device::ShowToast(kNotReadyToast);
    LoadRewardVideo();
}

void SDKManager::OnRewardEvent(int event) {
    switch (AdEvent(event)) {
        case AdEvent::Rewarded: {
            // Cleared before it runs: the reward may ask for another video.
            RewardVideoCallBack reward = std::move(rewardVideoCallBack);
            rewardVideoCallBack = nullptr;
            if (reward) reward();
            LoadRewardVideo();
            break;
        }
        case AdEvent::Closed:
            // Closed early: nothing is paid; the next video loads.
            LoadRewardVideo();
            break;
        default:
            break;
    }
}

void SDKManager::LoadRewardVideo() {
    EnsureAds();
    if (!m_reward || m_reward->IsLoaded() || m_reward->state() == Ad::State::Showing) return;
    m_reward->Load();
}

void SDKManager::LoadInterAd() {
    EnsureAds();
    if (!m_inter || m_inter->IsLoaded() || m_inter->state() == Ad::State::Showing) return;
    m_inter->Load();
}

void SDKManager::ShowInterAd() {
    EnsureAds();
    if (!m_inter) return;
    if (m_inter->IsLoaded())
        m_inter->Show();
    else
        LoadInterAd();
}

LOO_REGISTER(SDKManager)

}  // namespace loo
