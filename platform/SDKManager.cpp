/*
 * Decides when the ad and analytics adapters start and which network serves an ad request. One
 * manager persists across scenes and installs the hooks through which the game controller loads
 * and shows ads; InitSDKManager passes the consent gate once, and InitSdk then creates the
 * switched-on adapters. Reward videos and interstitials take the next entry of their queue, and
 * only a Gad entry leads to a real ad. A reward waits in rewardVideoCallBack until the adapter
 * reports it earned.
 */
#include "platform/SDKManager.h"

#include "engine/app/AppConfig.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/native/AdNetwork.h"
#include "engine/save/Prefs.h"
#include "game/ConsentPanel.h"
#include "game/GameCtrl.h"
#include "game/Main.h"
#include "game/UConst.h"
#include "platform/GdtSDK.h"
#include "platform/PlaceholderAdapters.h"
#include "platform/UmengSDK.h"
#include "platform/VantuFcm.h"

namespace loo {

void SDKManager::Bind(TypeBuilder<SDKManager>& b) {
    b.field("privacyUI", &SDKManager::privacyUI)
        .field("Admob", &SDKManager::Admob)
        .field("AdmobTest", &SDKManager::AdmobTest)
        .field("Gad", &SDKManager::Gad)
        .field("Umeng", &SDKManager::Umeng)
        .field("TT", &SDKManager::TT)
        .field("vantuFcm", &SDKManager::vantuFcm)
        .field("TopOn", &SDKManager::TopOn)
        .field("CorvoAds", &SDKManager::CorvoAds)
        .field("bannerAdType", &SDKManager::bannerAdType)
        .field("rewardVideoQueue", &SDKManager::rewardVideoQueue)
        .field("interQueue", &SDKManager::interQueue)
        .state("curRewardVideoIndex", &SDKManager::curRewardVideoIndex)
        .state("curInterIndex", &SDKManager::curInterIndex)
        .readonly("sdkStarted", &SDKManager::sdkStarted)
        .readonly("hasPendingReward", &SDKManager::HasPendingReward)
        .readonly("rewardVideoReady", &SDKManager::IsRewardVideoReady)
        .op("InitSDKManager", &SDKManager::InitSDKManager)
        .op("CallVantuFcm", &SDKManager::CallVantuFcm)
        .op("LoadRewardVideo", &SDKManager::LoadRewardVideo)
        .op("LoadInterAd", &SDKManager::LoadInterAd)
        .op("ShowInterAd", &SDKManager::ShowInterAd)
        .op("ShowBanner", &SDKManager::ShowBanner)
        .op("HideBanner", &SDKManager::HideBanner);
}

void SDKManager::Awake() {
    // Start and OnDestroy check m_duplicate, so the extra manager neither starts adapters nor
    // removes the survivor's hooks. A registered manager that is already destroyed does not count,
    // and this one takes its place.
    if (SDKManager* other = Peek(); other && other != this && !other->IsDestroyed()) {
        // The game scene carries a manager of its own for runs without the start-up
        // scene; the persistent one from start-up wins.
        m_duplicate = true;
        World::Current().Destroy(gameObject());
        return;
    }
    SetInstance(this);
    World::Current().DontDestroyOnLoad(gameObject()->transform()->root()->gameObject());
    // The controller's preloads and interstitial pacing come here.
    Ref<SDKManager> self = this;
    // The hooks are filled by position: load an interstitial, load a reward video, show an
    // interstitial. Each goes through self.Get(), so a call after this manager is gone does
    // nothing.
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

void SDKManager::Start() {
    if (m_duplicate) return;
    // Without the bootstrap (the game scene run on its own) nobody else starts us.
    if (!Main::Peek()) InitSDKManager();
}

void SDKManager::OnDestroy() {
    if (m_duplicate) return;
    if (Peek() == this) {
        SetInstance(nullptr);
        GameCtrl::Ads() = {};
        GdtSDK::rewardVideoClosed = nullptr;
    }
}

const SDKData& SDKManager::SdkData() {
    if (!m_sdkData) m_sdkData = SDKData::Load();
    return *m_sdkData;
}

std::pair<EChannelType, EGameType> SDKManager::ChannelAndTitle() const {
    if (Main* m = Main::Peek()) return {m->channelType, m->gameType};
    MainMarket market = MainMarket::Current();
    return {market.channelType, market.gameType};
}

// InitSDKManager uses privacyUI without a check of its own and relies on the last test here.
// Quenby on Vantu starts at once, while Ostrel on Vantu, with a panel set, asks until the stored
// value is 1 or more.
bool SDKManager::ConsentNotNeeded() const {
    auto [channel, title] = ChannelAndTitle();
    return channel == EChannelType::GooglePlay || channel == EChannelType::TapIO ||
           (title == EGameType::Quenby && channel == EChannelType::Vantu) ||
           Prefs().GetInt(UConst::Key_Show_Privacy, 0) >= 1 || !privacyUI.Get();
}

// A second call does nothing, even while the dialog is still open. Accepting stores 1 before the
// adapters start, so the next run skips the dialog; refusing stores nothing.
void SDKManager::InitSDKManager() {
    if (m_initCalled) return;
    m_initCalled = true;
    if (ConsentNotNeeded()) {
        InitSdk();
        return;
    }
    Ref<SDKManager> self = this;
    privacyUI->ShowPrivacyUI(
        "同意", "拒绝",
        [self] {
            Prefs().SetInt(UConst::Key_Show_Privacy, 1);
            if (SDKManager* s = self.Get()) s->InitSdk();
        },
        [] {
            // As on a phone: whoever refuses the terms leaves the game, and nothing started.
            Log::Info("SDKManager: the terms were refused; the game quits");
            Device::RequestQuit();
        });
}

void SDKManager::SetParent(GameObject* go) {
    if (go) go->transform()->SetParent(transform(), false);
}

void SDKManager::InitSdk() {
    if (m_sdkStarted) return;
    m_sdkStarted = true;
    World& w = World::Current();
    // Children of this persistent object, so they outlive the scene change too.
    auto make = [&](const char* name) { return w.CreateObject(name, transform()); };
    EGameType title = ChannelAndTitle().second;
    bool fcmTitle = title != EGameType::Quenby && title != EGameType::Ostrel;
    if (TopOn) make("TopOnSDK");
    if (vantuFcm && fcmTitle && !VantuFcm::Peek()) make("VantuFcm")->AddComponent<VantuFcm>();
    if (Admob) {
        make("AdmobSDK")->AddComponent<AdmobSDK>();
        Log::Info("admobtest{}", AdmobTest ? "True" : "False");
    }
    if (CorvoAds) make("CorvoAdsSDK")->AddComponent<CorvoAdsSDK>();
    // An adapter that already exists is kept; a second one would reset the class-wide flags and
    // callback in its Awake.
    if (Gad && !GdtSDK::Peek()) make("GdtSDK")->AddComponent<GdtSDK>();
    if (Umeng) {
        // The game controller may have made the adapter already, on first use.
        if (UmengSDK* u = UmengSDK::Peek())
            u->StartAnalytics();
        else
            make("UMengSDK")->AddComponent<UmengSDK>();
    }
    if (TT) make("TTSDK");
    Ref<SDKManager> self = this;
    GdtSDK::rewardVideoClosed = [self] {
        // The next try finds a video: a closed one is replaced at once.
        if (SDKManager* s = self.Get()) s->LoadGadRewardVideo();
    };
    // The name is the one registered as an op in Bind; keep the two equal.
    Invoke("CallVantuFcm", kFcmDelay);
}

void SDKManager::CallVantuFcm() {
    EGameType title = ChannelAndTitle().second;
    if (title == EGameType::Quenby || title == EGameType::Ostrel) return;
    Main* m = Main::Peek();
    if (!m) {
        Log::Info("SDKManager: no bootstrap; the anti-addiction service is not started");
        return;
    }
    m->CallVantuFcm();
}

GdtSDK* SDKManager::Gdt() const {
    return GdtSDK::Peek();
}

// Returns the entry at the index, then steps past it; wrapping happens at the next call. With
// {Gad, TT} the calls give Gad, TT, Gad while the index goes 1, 2, 1. An index set out of range
// also restarts at 0, and an empty queue gives None.
EADType SDKManager::GetNextRewardVideoType() {
    if (rewardVideoQueue.empty()) return EADType::None;
    if (curRewardVideoIndex < 0 || size_t(curRewardVideoIndex) >= rewardVideoQueue.size())
        curRewardVideoIndex = 0;
    return rewardVideoQueue[size_t(curRewardVideoIndex++)];
}

EADType SDKManager::GetNextInterType() {
    if (interQueue.empty()) return EADType::None;
    if (curInterIndex < 0 || size_t(curInterIndex) >= interQueue.size()) curInterIndex = 0;
    return interQueue[size_t(curInterIndex++)];
}

bool SDKManager::IsRewardVideoReady() const {
    GdtSDK* g = Gdt();
    return g && g->IsRewardVideoReady();
}

// A request uses up one turn of the queue whether or not a video appears. An entry without a
// working network, or an empty queue, shows nothing and leaves the reward stored until a later
// request replaces it.
void SDKManager::ShowRewardVideo(RewardVideoCallBack callback) {
    rewardVideoCallBack = std::move(callback);
    switch (GetNextRewardVideoType()) {
        case EADType::Gad:
            ShowGadRewardVideo();
            break;
        case EADType::TT:
            ShowTTRewardVideo();
            break;
        case EADType::Admob:
            ShowAdmobRewardVideo();
            break;
        case EADType::TopOn:
            ShowTopOnRewardVideo();
            break;
        default:
            break;
    }
}

void SDKManager::ShowGadRewardVideo() {
    GdtSDK* g = Gdt();
    if (g && g->IsRewardVideoReady()) {
        Ref<SDKManager> self = this;
        // The adapter holds this wrapper while the reward itself stays here; once taken out, a
        // repeated rewarded event cannot pay it again.
        g->ShowRewardVideoAd([self] {
            SDKManager* s = self.Get();
            if (!s) return;
            // Cleared before it runs: the reward may ask for another video.
            RewardVideoCallBack reward = std::move(s->rewardVideoCallBack);
            s->rewardVideoCallBack = nullptr;
            if (reward) reward();
            // Loading here makes the watched video's own Closed event stale in the adapter, so the
            // close hook does not restart this load.
            if (s->Gad) s->LoadGadRewardVideo();
        });
        return;
    }
    Device::ShowToast(kNotReadyToast);
    if (Gad) LoadGadRewardVideo();
}

void SDKManager::LoadRewardVideo() {
    if (Gad) LoadGadRewardVideo();
}

void SDKManager::LoadGadRewardVideo() {
    GdtSDK* g = Gdt();
    if (!g) {
        Log::Debug("SDKManager: no Gad adapter (not started yet)");
        return;
    }
    // The adapter's loader replaces whatever it holds, so a ready video must be kept from it here.
    if (!g->IsRewardVideoReady()) g->LoadReardVideoAd(false);
}

void SDKManager::LoadInterAd() {
    if (!Gad) return;
    if (GdtSDK* g = Gdt()) g->LoadInterAd(false);
}

// The turn is spent even when the entry is not Gad: with {Gad, TT} every second call shows
// nothing.
void SDKManager::ShowInterAd() {
    if (GetNextInterType() != EADType::Gad) return;
    if (GdtSDK* g = Gdt()) g->ShowInterAd();
}

void SDKManager::ShowBanner() {
    if (bannerAdType != EADType::Gad) return;
    if (GdtSDK* g = Gdt()) g->LoadAndShowBanner();
}

// Only closes the banner; the adapter still holds the object until the next one replaces it or the
// adapter is destroyed.
void SDKManager::HideBanner() {
    if (bannerAdType != EADType::Gad) return;
    GdtSDK* g = Gdt();
    if (g && g->banner) g->banner->Close();
}

LOO_REGISTER(SDKManager)

}  // namespace loo
