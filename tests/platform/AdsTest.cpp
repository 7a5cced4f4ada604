// Reward-video rotation and the reward contract; interstitials; the banner.
#include "platform/GdtSDK.h"
#include "platform/VantuFcm.h"
#include "tests/platform/PlatformFixture.h"

namespace loo::test {
namespace {

class Ads : public PlatformTest {
protected:
    // Builds the main object before the ad manager, then runs one frame, in which the adapters
    // start; calls on the manager before that frame would meet no network. The queue becomes the
    // reward rotation.
    SDKManager* Start(std::vector<EADType> queue = {EADType::Gad}) {
        MakeMain();
        SDKManager* s = MakeAds(false, std::move(queue));
        RunFrames(world, 1);
        return s;
    }
    // Preloads and waits for the network's answer.
    void Preload(SDKManager* s) {
        // The wait outlasts the network's delayed answer. Nothing here checks that a video
        // arrived, so a test that depends on one has to assert it.
        s->LoadRewardVideo();
        Seconds(0.6f);
    }
    // Counts how often the reward ran, so a double payment shows as 2. The callback holds the
    // fixture itself and must not outlive it.
    int paid = 0;
    SDKManager::RewardVideoCallBack Reward() {
        return [this] { ++paid; };
    }
};

TEST_F(Ads, AVideoClosedEarlyPaysNothingAndTheNextOneLoads) {
    SDKManager* s = Start();
    Preload(s);
    s->ShowRewardVideo(Reward());
    ASSERT_TRUE(platform.ads().IsShowing());
    // Closing without watching is what separates this half from the next. No second Preload
    // follows, so the video found ready below must come from a load that the close itself set off.
    platform.ads().CloseShown();
    Seconds(0.6f);
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(s->IsRewardVideoReady());

    s->ShowRewardVideo(Reward());
    ASSERT_TRUE(platform.ads().IsShowing());
    platform.ads().Watch();
    // The payment is checked only after two frames, so it need not happen inside Watch() itself.
    // Paying also clears the pending reward.
    RunFrames(world, 2);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(s->HasPendingReward());
    // A paid video starts the next load at once.
    Seconds(0.6f);
    EXPECT_TRUE(s->IsRewardVideoReady());
}

// A press with nothing loaded does three things: it shows the toast, starts a load and keeps the
// request pending. The arriving video neither shows itself nor pays, so paid stays 0 until the
// player presses again.
TEST_F(Ads, WithoutAVideoTheToastALoadAndNoPay) {
    SDKManager* s = Start();
    s->ShowRewardVideo(Reward());
    EXPECT_EQ(Device::LastToast(), std::optional<std::string>("广告还没准备好(G)"));
    EXPECT_FALSE(platform.ads().IsShowing());
    EXPECT_TRUE(s->HasPendingReward());
    Seconds(0.6f);
    EXPECT_EQ(paid, 0);
    s->ShowRewardVideo(Reward());
    EXPECT_TRUE(platform.ads().IsShowing());
}

TEST_F(Ads, OnlyTheLatestRequestIsPaidAndOnlyOnce) {
    SDKManager* s = Start();
    Preload(s);
    // Two separate counters tell which request was paid. The second press replaces the stored
    // reward while the same video stays up, so one Watch() pays the later request and the earlier
    // one is dropped.
    int first = 0;
    s->ShowRewardVideo([&] { ++first; });
    s->ShowRewardVideo(Reward());  // a second press while the first video is up
    platform.ads().Watch();
    RunFrames(world, 2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(paid, 1);
    // The adapter's completion may run again (a second rewarded event): no second pay.
    ASSERT_TRUE(GdtSDK::rewardVideoCallBack);
    GdtSDK::rewardVideoCallBack();
    EXPECT_EQ(paid, 1);
}

TEST_F(Ads, TheRewardRotationSkipsNetworksWithoutAPath) {
    SDKManager* s = Start({EADType::Gad, EADType::CorvoAds});
    std::vector<bool> shown;
    // Four presses over two entries give Gad, CorvoAds, Gad, CorvoAds. A turn on CorvoAds is spent
    // without a video and does not fall through to Gad in the same press. Its unpaid request is
    // replaced by the next one, so two watched videos leave paid at 2.
    for (int i = 0; i < 4; ++i) {
        Preload(s);
        s->ShowRewardVideo(Reward());
        shown.push_back(platform.ads().IsShowing());
        if (platform.ads().IsShowing()) platform.ads().Watch();
        RunFrames(world, 2);
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(paid, 2);
}

TEST_F(Ads, RotationWrapsAndAnEmptyQueueNamesNoNetwork) {
    SDKManager* s = Start({});
    EXPECT_EQ(s->GetNextRewardVideoType(), EADType::None);
    // With three entries the calls read positions 0, 1, 2 and then 0 again. The last two Gad
    // results are therefore different entries: duplicates keep their own turn.
    s->interQueue = {EADType::Gad, EADType::TT, EADType::Gad};
    std::vector<EADType> got;
    for (int i = 0; i < 4; ++i) got.push_back(s->GetNextInterType());
    EXPECT_EQ(got, (std::vector<EADType>{EADType::Gad, EADType::TT, EADType::Gad, EADType::Gad}));
}

TEST_F(Ads, AnInterstitialShowsWhenLoadedAndOtherwiseLoads) {
    SDKManager* s = Start();
    s->ShowInterAd();  // nothing loaded yet: a load
    EXPECT_FALSE(platform.ads().IsShowing());
    Seconds(0.6f);
    ASSERT_TRUE(GdtSDK::Peek()->IsInterAdReady());
    s->LoadInterAd();  // one is ready: no new request replaces it
    EXPECT_TRUE(GdtSDK::Peek()->IsInterAdReady());
    s->ShowInterAd();
    EXPECT_TRUE(platform.ads().IsShowing());
    // Showing uses up the loaded interstitial, so the flag drops at once and the next one needs a
    // new load.
    EXPECT_FALSE(GdtSDK::isInterAdLoaded);
}

TEST_F(Ads, TheBannerComesAndGoesAndHidingNoneIsHarmless) {
    SDKManager* s = Start();
    // No banner has been requested yet, so this exercises hiding with nothing to hide.
    s->HideBanner();
    EXPECT_FALSE(platform.ads().BannerVisible());
    s->ShowBanner();
    Seconds(0.6f);
    EXPECT_TRUE(platform.ads().BannerVisible());
    s->HideBanner();
    RunFrames(world, 1);
    EXPECT_FALSE(platform.ads().BannerVisible());
}

TEST_F(Ads, EachSwitchMakesItsNamedChildOfTheManager) {
    MakeMain();
    SDKManager* s = MakeAds(false);
    // The switches are set before the first frame because the manager reads them when it starts
    // and makes its children then. GdtSDK, VantuFcm and UMengSDK appear although this test
    // switches none of them on.
    s->TopOn = true;
    s->TT = true;
    s->Admob = true;
    s->CorvoAds = true;
    RunFrames(world, 1);
    std::vector<std::string> names;
    for (int i = 0; i < s->transform()->childCount(); ++i)
        names.push_back(s->transform()->GetChild(i)->gameObject()->name());
    // Made in this order; they live on the manager's persistent object.
    std::vector<std::string> want = {"TopOnSDK", "VantuFcm", "AdmobSDK", "CorvoAdsSDK",
                                     "GdtSDK",   "UMengSDK", "TTSDK"};
    EXPECT_EQ(names, want);
}

// Anti-addiction starts 0.2 s after the adapters, except for two titles.
struct FcmCase {
    EGameType title;
    bool starts;
};
class AntiAddictionStart : public PlatformTest, public ::testing::WithParamInterface<FcmCase> {};

TEST_P(AntiAddictionStart, StartsAFifthOfASecondAfterTheAdapters) {
    MakeMain(GetParam().title);
    MakeAds(false);
    RunFrames(world, 1);  // the adapters start in this frame
    EXPECT_FALSE(platform.antiAddiction().initialised());
    RunFrames(world, 5);  // 0.167 s
    EXPECT_FALSE(platform.antiAddiction().initialised());
    // Seven frames at 30 per second make 0.233 s, just past the 0.2 s delay, while five were still
    // short of it. For the excluded titles the component is not even created, which the Peek()
    // check covers.
    RunFrames(world, 2);
    EXPECT_EQ(platform.antiAddiction().initialised(), GetParam().starts);
    EXPECT_EQ(VantuFcm::Peek() != nullptr, GetParam().starts);
}

// One title that starts the check and the two that do not. The title alone names each case, so a
// title listed twice would clash.
INSTANTIATE_TEST_SUITE_P(Titles, AntiAddictionStart,
                         ::testing::Values(FcmCase{EGameType::LooLogic, true},
                                           FcmCase{EGameType::Quenby, false},
                                           FcmCase{EGameType::Ostrel, false}),
                         [](const auto& p) { return EnumName(p.param.title); });

}  // namespace
}  // namespace loo::test
