/*
 * Runs interstitials, reward videos and a banner on the native ad network. Awake copies the
 * position ids; after that each load creates a fresh ad object, whose listener reports back
 * through class-wide flags and callbacks. Showing an interstitial or a reward video needs both a
 * held object and its loaded flag, and clears that flag, so a new load must follow before the next
 * show. Generation counters tell events of the current object from those of a replaced one.
 */
#include "platform/GdtSDK.h"

#include "engine/core/Log.h"
#include "engine/native/NativePlatform.h"
#include "platform/SDKManager.h"

namespace loo {

namespace {

// Each new ad object replaces the last; events of a replaced one are stale.
uint64_t g_interGen = 0;
uint64_t g_rewardGen = 0;

// Callers leave on null before touching their state, so without a native platform a held ad and
// its flag stay as they were.
AdNetwork* Net() {
    if (!NativePlatform::HasCurrent()) {
        Log::Warn("[{}] no native ad network", GdtSDK::TagForLog);
        return nullptr;
    }
    return &NativePlatform::Current().ads();
}

const char* InterLine(AdEvent e) {
    switch (e) {
        case AdEvent::Loaded:
            return "Inter OnAdLoaded";
        case AdEvent::Shown:
            return "Inter OnAdShown";
        case AdEvent::Exposured:
            return "Inter OnAdExposured";
        case AdEvent::Clicked:
            return "Inter OnAdClicked";
        case AdEvent::VideoCompleted:
            return "Inter OnVideoCompleted";
        case AdEvent::Closed:
            return "Inter OnAdClosed";
        default:
            return "Inter OnAdEvent";
    }
}

const char* RewardLine(AdEvent e) {
    switch (e) {
        case AdEvent::Loaded:
            return "RewardVideo OnAdLoaded";
        case AdEvent::Shown:
            return "RewardVideo OnAdShown";
        case AdEvent::Exposured:
            return "RewardVideo OnAdExposured";
        case AdEvent::Clicked:
            return "RewardVideo OnAdClicked";
        case AdEvent::VideoCompleted:
            return "RewardVideo OnVideoCompleted";
        case AdEvent::Rewarded:
            return "RewardVideo OnRewarded";
        case AdEvent::Closed:
            return "RewardVideo OnAdClosed";
        case AdEvent::Error:
            return "RewardVideo OnError";
    }
    return "RewardVideo OnAdEvent";
}

const char* BannerLine(AdEvent e) {
    switch (e) {
        case AdEvent::Loaded:
            return "Banner OnAdLoaded";
        case AdEvent::Exposured:
            return "Banner OnAdExposured";
        case AdEvent::Clicked:
            return "Banner OnAdClicked";
        case AdEvent::Closed:
            return "Banner OnAdClosed";
        case AdEvent::Error:
            return "Banner OnError";
        default:
            return "Banner OnAdEvent";
    }
}

}  // namespace

void GdtSDK::Bind(TypeBuilder<GdtSDK>& b) {
    b.readonly("interReady", &GdtSDK::IsInterAdReady)
        .readonly("rewardVideoReady", &GdtSDK::IsRewardVideoReady);
}

void GdtSDK::Awake() {
    if (!Peek()) SetInstance(this);
    isInterAdLoaded = false;
    isRewardVideoLoaded = false;
    rewardVideoCallBack = nullptr;
    // Ids first: the ad manager may load in this same frame.
    InitID();
    InitSDK();
}

void GdtSDK::OnDestroy() {
    // Only the registered adapter clears the shared callbacks, so destroying a spare one does not
    // cut off a pending reward.
    if (Peek() == this) {
        SetInstance(nullptr);
        rewardVideoCallBack = nullptr;
        rewardVideoClosed = nullptr;
    }
    interAd.reset();
    rewardVideoAd.reset();
    banner.reset();
}

// Copies the ids once, so later changes to the SDK data do not reach this adapter. The
// interstitial and the banner use the V2 entries.
void GdtSDK::InitID() {
    const SDKData& d = SDKManager::Instance()->SdkData();
    appid = d.gadAPPID;
    intersititialPosId = d.gadInterteristalPosIDV2;
    rewardVideoPosId = d.gadRewardVideoPosID;
    bannerPosId = d.gadBannerPosIDV2;
    nativeExpressPosId = d.gadNativeExpressPosId;
    videoInter = d.videoGadInterAds;
}

void GdtSDK::InitSDK() {
    Log::Info("[{}] init ad SDK {}", TagForLog, appid);
}

// The flag alone is not enough: it is class-wide and may outlive the object, as after OnDestroy.
bool GdtSDK::IsInterAdReady() const {
    bool ready = interAd && isInterAdLoaded;
    Log::Info("[{}] {}", TagForLog, ready ? "InterAd Is Ready" : "InterAd Is Not Ready");
    return ready;
}

void GdtSDK::LoadInterAd(bool videoMuted) {
    // A ready ad is kept, while one still loading is replaced by a new request.
    if (IsInterAdReady()) return;
    AdNetwork* net = Net();
    if (!net) return;
    Log::Info("[{}] Call LoadInterAd", TagForLog);
    isInterAdLoaded = false;
    // The listener captures this number and not the adapter, so a late event touches only
    // class-wide state. If ad 1 is replaced by ad 2, a Loaded event from ad 1 finds 1 != 2 and
    // leaves the flag alone.
    uint64_t gen = ++g_interGen;
    interAd = net->CreateInterstitial(intersititialPosId, [gen](AdEvent e, const std::string& msg) {
        if (e == AdEvent::Error) {
            Log::Info("[{}] Inter OnError:{}", TagForLog, msg);
            return;
        }
        // A replaced object's load does not make the current one ready.
        if (e == AdEvent::Loaded && gen == g_interGen) isInterAdLoaded = true;
        Log::Info("[{}] {}", TagForLog, InterLine(e));
    });
    interAd->SetVideoMuted(videoMuted);
    interAd->SetFullScreenVideo(videoInter);
    interAd->Load();
}

// Shows only what is already loaded. Otherwise it starts a load and this call shows nothing; a
// later call has to show the ad.
void GdtSDK::ShowInterAd() {
    if (IsInterAdReady()) {
        interAd->Show();
        isInterAdLoaded = false;
        Log::Info("[{}] Call ShowInterAd", TagForLog);
        return;
    }
    LoadInterAd(false);
    Log::Info("广告没有准备好，重新加载呢----------");
}

bool GdtSDK::IsRewardVideoReady() const {
    return rewardVideoAd && isRewardVideoLoaded;
}

// Replaces even a ready video, so SDKManager checks IsRewardVideoReady first.
void GdtSDK::LoadReardVideoAd(bool videoMuted) {
    AdNetwork* net = Net();
    if (!net) return;
    isRewardVideoLoaded = false;
    uint64_t gen = ++g_rewardGen;
    rewardVideoAd = net->CreateRewardVideo(rewardVideoPosId, [gen](AdEvent e, const std::string& msg) {
        // Compared before the callback runs, because the callback may start a load and raise the
        // counter. Say video 4 pays and its reward loads video 5: the later Closed event of 4 is
        // no longer current, so rewardVideoClosed is skipped and video 5 goes on loading
        // undisturbed.
        bool current = gen == g_rewardGen;
        // A replaced object's load does not make the current one ready; a video on
        // screen still pays when the network grants its reward.
        if (e == AdEvent::Loaded && current) isRewardVideoLoaded = true;
        if (e == AdEvent::Rewarded && rewardVideoCallBack) {
            // A copy: the completion may ask for the next video, which replaces this one.
            RewardVideoCallBack cb = rewardVideoCallBack;
            cb();
        }
        if (e == AdEvent::Error)
            Log::Info("[{}] {} {}", TagForLog, RewardLine(e), msg);
        else
            Log::Info("[{}] {}", TagForLog, RewardLine(e));
        if (e == AdEvent::Closed && current && rewardVideoClosed) {
            std::function<void()> closed = rewardVideoClosed;
            closed();
        }
    });
    rewardVideoAd->SetVideoMuted(videoMuted);
    rewardVideoAd->Load();
}

// The old callback goes first, so when no video is ready none stays stored and the new one is
// dropped. Otherwise it is stored before Show, in time for the rewarded event.
void GdtSDK::ShowRewardVideoAd(RewardVideoCallBack callback) {
    rewardVideoCallBack = nullptr;
    if (!IsRewardVideoReady()) return;
    rewardVideoCallBack = std::move(callback);
    rewardVideoAd->Show();
    isRewardVideoLoaded = false;
}

// Each call replaces the held banner. Its events are only logged, so it has no ready flag.
void GdtSDK::LoadAndShowBanner() {
    AdNetwork* net = Net();
    if (!net) return;
    banner = net->CreateBanner(bannerPosId, 375, 60, [](AdEvent e, const std::string&) {
        Log::Info("[{}] {}", TagForLog, BannerLine(e));
    });
    banner->Load();
}

void GdtSDK::CloseBannerAdView() {
    if (banner) banner->Close();
}

LOO_REGISTER(GdtSDK)

}  // namespace loo
