/*
 * Drives the simulated ad network of a NativePlatform through loading, showing, rewarding, closing
 * and dropping ads. The fixture builds a platform with short timings for each test, and the
 * listeners it hands out append strings to one shared event list. Tests move time with Run, which
 * calls Update at 30 frames a second, then take the list and compare it. State changes such as a
 * full-screen ad leaving the screen are checked right after the call, but the matching events are
 * read only after one more frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/native/NativePlatform.h"

namespace loo::test {
namespace {

constexpr double kFrame = 1.0 / 30.0;

struct Ads : ::testing::Test {
    std::vector<std::string> events;
    NativeSettings settings = [] {
        NativeSettings s;
        // With a fill of 1 a load succeeds whatever the generator returns, so only the tests that
        // lower it depend on chance.
        s.ads.fill = 1;
        // The usual Run(0.6) is 18 frames, just past this latency.
        s.ads.latency = 0.5f;
        s.ads.rewardSeconds = 2;
        s.ads.interstitialSeconds = 1;
        return s;
    }();
    // Declared after the event list, so it is destroyed first, while the list its listeners write
    // to still exists.
    std::unique_ptr<NativePlatform> native;

    void SetUp() override {
        Random::Seed(7);
        native = std::make_unique<NativePlatform>(settings);
    }
    // Entries read "tag:Event", or "tag:Event(message)" when the message is not empty. The
    // listener keeps a pointer to the fixture, so it must not be called after the fixture is gone.
    AdListener Recorder(const std::string& tag) {
        return [this, tag](AdEvent e, const std::string& msg) {
            events.push_back(tag + ":" + AdEventName(e) + (msg.empty() ? "" : "(" + msg + ")"));
        };
    }
    void Run(double seconds) {
        // Rounds up to whole frames: 0.45 s gives 14. The small tolerance keeps rounding in the
        // sum from adding a frame, so Run(kFrame) is one Update.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) native->Update(kFrame);
    }
    // Hands over the list and leaves it empty, so the next check sees only newer events.
    std::vector<std::string> Take() { return std::exchange(events, {}); }
    // Gives back a video that is ready to show, with its Loaded event already discarded, so tests
    // compare only what follows.
    std::shared_ptr<Ad> LoadedVideo() {
        auto ad = native->ads().CreateRewardVideo("rv", Recorder("rv"));
        ad->Load();
        Run(0.6);
        EXPECT_TRUE(ad->IsLoaded());
        Take();
        return ad;
    }
    int Count(const std::vector<std::string>& ev, const std::string& e) {
        return int(std::count(ev.begin(), ev.end(), e));
    }
};

TEST_F(Ads, LoadAnswersAfterTheLatencyNotBefore) {
    auto ad = native->ads().CreateInterstitial("inter", Recorder("i"));
    ad->Load();
    // 14 frames make 0.467 s, still short of 0.5 s; the next three bring it to 0.567 s.
    Run(0.45);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(ad->state(), Ad::State::Loading);
    Run(0.1);
    EXPECT_EQ(Take(), std::vector<std::string>{"i:Loaded"});
    EXPECT_TRUE(ad->IsLoaded());
}

TEST_F(Ads, NoFillGivesAnErrorEventAndNothingToShow) {
    // The settings are live: a change made after construction counts for the next load.
    native->ads().settings().fill = 0;
    auto ad = native->ads().CreateRewardVideo("rv", Recorder("rv"));
    ad->Load();
    Run(0.6);
    EXPECT_EQ(Take(), std::vector<std::string>{"rv:Error(no fill)"});
    EXPECT_FALSE(ad->IsLoaded());
    // The refusal is returned at once, while its error event needs the next frame.
    EXPECT_FALSE(ad->Show());
    Run(kFrame);
    EXPECT_EQ(Take(), std::vector<std::string>{"rv:Error(no ad loaded)"});
    EXPECT_FALSE(native->ads().IsShowing());
}

TEST_F(Ads, PartialFillFollowsTheSeededGenerator) {
    auto loads = [&](uint64_t seed) {
        // Reseeding before each series makes the two outcome strings comparable on the same
        // network.
        Random::Seed(seed);
        native->ads().settings().fill = 0.5f;
        std::string outcome;
        for (int i = 0; i < 200; ++i) {
            auto ad = native->ads().CreateInterstitial("i", nullptr);
            ad->Load();
            Run(0.6);
            outcome += ad->IsLoaded() ? '1' : '0';
        }
        return outcome;
    };
    std::string a = loads(42), b = loads(42);
    EXPECT_EQ(a, b);
    auto filled = std::count(a.begin(), a.end(), '1');
    // At a fill of 0.5 the mean of 200 loads is 100 with a deviation of about 7, so these bounds
    // lie more than five deviations away.
    EXPECT_GT(filled, 60);
    EXPECT_LT(filled, 140);
}

TEST_F(Ads, RewardVideoClosedEarlyPaysNothing) {
    auto ad = LoadedVideo();
    ASSERT_TRUE(ad->Show());
    Run(1.5);  // of 2 s
    EXPECT_TRUE(native->ads().IsShowing());
    // Act returns an empty string on success and an error text otherwise.
    EXPECT_EQ(native->ads().Act("close"), "");
    Run(kFrame);
    EXPECT_EQ(Take(), (std::vector<std::string>{"rv:Shown", "rv:Exposured", "rv:Closed"}));
    EXPECT_FALSE(native->ads().IsShowing());
    // Runs well past the 2 s countdown, so a reward still pending from the closed ad would show
    // up.
    Run(5);
    EXPECT_TRUE(Take().empty());
}

TEST_F(Ads, RewardVideoWatchedToTheEndPaysOnce) {
    auto ad = LoadedVideo();
    ASSERT_TRUE(ad->Show());
    Run(2.1);  // the countdown runs out; the ad waits for its close button
    ASSERT_TRUE(native->ads().OnScreen());
    EXPECT_TRUE(native->ads().OnScreen()->completed);
    Run(3);
    EXPECT_EQ(native->ads().Act("close"), "");
    // The screen is free as soon as the close returns, before the Closed event has been delivered.
    EXPECT_EQ(native->ads().Act("watch"), "no ad on screen");
    Run(kFrame);
    auto ev = Take();
    EXPECT_EQ(ev, (std::vector<std::string>{"rv:Shown", "rv:Exposured", "rv:VideoCompleted", "rv:Rewarded",
                                            "rv:Closed"}));
    // Showing the same object again is refused: a watched video must be reloaded.
    EXPECT_FALSE(ad->Show());
}

TEST_F(Ads, WatchActionSkipsToTheEndAndCloses) {
    auto ad = LoadedVideo();
    ASSERT_TRUE(ad->Show());
    EXPECT_EQ(native->ads().Act("watch"), "");
    Run(kFrame);
    auto ev = Take();
    EXPECT_EQ(Count(ev, "rv:Rewarded"), 1);
    EXPECT_EQ(ev.back(), "rv:Closed");
}

TEST_F(Ads, OneFullScreenAdAtATime) {
    auto video = LoadedVideo();
    auto inter = native->ads().CreateInterstitial("inter", Recorder("i"));
    inter->Load();
    Run(0.6);
    Take();
    ASSERT_TRUE(video->Show());
    // A refused Show must not use up the loaded ad.
    EXPECT_FALSE(inter->Show());
    EXPECT_TRUE(inter->IsLoaded());  // still usable once the screen is free
    Run(kFrame);
    auto ev = Take();
    EXPECT_EQ(Count(ev, "i:Error(another ad is on screen)"), 1);
    // Frees the screen at once; no frame is needed before the other ad can show.
    native->ads().CloseShown();
    EXPECT_TRUE(inter->Show());
}

TEST_F(Ads, InterstitialNeverRewardsAndItsVideoFormCompletes) {
    auto inter = native->ads().CreateInterstitial("inter", Recorder("i"));
    // The video form adds VideoCompleted to the events but still no Rewarded.
    inter->SetFullScreenVideo(true);
    inter->Load();
    Run(0.6);
    ASSERT_TRUE(inter->Show());
    native->ads().Act("watch");
    Run(kFrame);
    EXPECT_EQ(Take(), (std::vector<std::string>{"i:Loaded", "i:Shown", "i:Exposured", "i:VideoCompleted",
                                                "i:Closed"}));
}

TEST_F(Ads, ADroppedAdNeverAnswersButAnAdOnScreenFinishes) {
    {
        auto replaced = native->ads().CreateRewardVideo("old", Recorder("old"));
        replaced->Load();
    }
    auto ad = LoadedVideo();
    EXPECT_TRUE(std::none_of(events.begin(), events.end(), [](auto& e) { return e.rfind("old", 0) == 0; }));
    ASSERT_TRUE(ad->Show());
    // Events are still expected after this, so something other than the caller's handle must keep
    // a showing ad alive.
    ad.reset();  // the game dropped its handle while the video plays
    native->ads().Act("watch");
    Run(kFrame);
    auto ev = Take();
    EXPECT_EQ(Count(ev, "rv:Rewarded"), 1);
    EXPECT_EQ(ev.back(), "rv:Closed");
}

TEST_F(Ads, BannerShowsItselfOnceLoadedAndCloses) {
    auto banner = native->ads().CreateBanner("banner", 375, 60, Recorder("b"));
    banner->Load();
    Run(0.6);
    EXPECT_TRUE(native->ads().BannerVisible());
    EXPECT_FALSE(native->ads().IsShowing());  // a banner is not a full-screen ad
    banner->Close();
    Run(kFrame);
    EXPECT_EQ(Take(), (std::vector<std::string>{"b:Loaded", "b:Exposured", "b:Closed"}));
    EXPECT_FALSE(native->ads().BannerVisible());
}

TEST_F(Ads, DriverActionsAreCheckedAndClickIsReported) {
    EXPECT_EQ(native->ads().Act("close"), "no ad on screen");
    EXPECT_NE(native->ads().Act("dance").find("unknown ad action"), std::string::npos);
    auto ad = LoadedVideo();
    ad->Show();
    EXPECT_EQ(native->ads().Act("click"), "");
    EXPECT_TRUE(native->ads().IsShowing());
    Run(kFrame);
    EXPECT_EQ(Count(Take(), "rv:Clicked"), 1);
}

TEST_F(Ads, AnAdOutlivingTheNetworkIsInert) {
    auto ad = native->ads().CreateRewardVideo("rv", Recorder("rv"));
    // The ad now outlives its network, so Load and Show must not reach into the destroyed object.
    native.reset();
    ad->Load();
    EXPECT_FALSE(ad->Show());
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace loo::test
