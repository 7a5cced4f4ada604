/*
 * Checks the splash VideoPlayer and the full-screen ad for timing, input and drawing. Timing tests
 * count loopPointReached calls in a World stepped by RunFrames at 30 frames a second. Drawing
 * tests use HeadlessScreen, whose Pixel draws a frame and reads it back. AdScreenTest shows a
 * reward video and clears the events in SetUp, so its tests begin with the ad already up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/native/NativePlatform.h"
#include "engine/native/VideoPlayer.h"
#include "tests/engine/native/Headless.h"
#include "tests/support/TestWorld.h"

namespace loo::test {
namespace {

// The object belongs to the world, so the pointer is good only until the world destroys it.
VideoPlayer* MakePlayer(World& w, float length = 1.0f) {
    auto* v = w.CreateObject("Video")->AddComponent<VideoPlayer>();
    v->length = length;
    return v;
}

TEST(VideoPlayerTiming, EndsOnceAfterItsLengthOnUnscaledTime) {
    World w;
    VideoPlayer* v = MakePlayer(w, 1.0f);
    int ends = 0;
    v->loopPointReached.AddListener(nullptr, "end", [&] { ++ends; });
    w.time().timeScale = 0;  // a paused game does not hold the splash
    v->Play();
    // 29 frames make 0.967 s, just short of the 1 s length; the next two pass it.
    RunFrames(w, 29);
    EXPECT_TRUE(v->isPlaying());
    EXPECT_EQ(ends, 0);
    RunFrames(w, 2);
    EXPECT_FALSE(v->isPlaying());
    // Two more seconds, in which a clip that looped or ended again would raise the count.
    RunFrames(w, 60);
    EXPECT_EQ(ends, 1);
}

TEST(VideoPlayerTiming, ATouchEndsItButNotThePressThatStartedIt) {
    World w;
    VideoPlayer* v = MakePlayer(w, 5.0f);
    int ends = 0;
    v->loopPointReached.AddListener(nullptr, "end", [&] { ++ends; });
    RunFrames(w, 1);
    InputState& in = InputState::For(w);
    in.InjectMouseButton(kMouseLeft, true);
    in.BeginFrame(w.time().frameCount);  // the press lands in this frame...
    v->Play();                           // ...which also starts the clip
    RunFrames(w, 1);
    in.InjectMouseButton(kMouseLeft, false);
    RunFrames(w, 3);
    EXPECT_TRUE(v->isPlaying());
    // A fresh press, made long before the 5 s are over, so only the touch can have ended the clip.
    in.InjectTouchDown(0, {10, 10});
    RunFrames(w, 1);
    EXPECT_FALSE(v->isPlaying());
    EXPECT_EQ(ends, 1);

    v->skipOnTouch = false;
    v->Play();
    // The finger has to lift first; otherwise the touch below would not be a new press and would
    // prove nothing about skipOnTouch.
    in.InjectTouchUp(0);
    RunFrames(w, 1);
    in.InjectTouchDown(0, {10, 10});
    RunFrames(w, 2);
    EXPECT_TRUE(v->isPlaying());
}

TEST(VideoPlayerTiming, StopSaysNothingSkipEndsAndASwitchedOffPlayerDoesNotPlay) {
    World w;
    VideoPlayer* v = MakePlayer(w);
    int ends = 0;
    v->loopPointReached.AddListener(nullptr, "end", [&] { ++ends; });
    v->Play();
    v->Stop();
    v->Skip();  // nothing playing: nothing to end
    EXPECT_EQ(ends, 0);
    v->Play();
    v->Skip();
    EXPECT_EQ(ends, 1);
    v->gameObject()->SetActive(false);
    v->Play();
    EXPECT_FALSE(v->isPlaying());
}

TEST(VideoPlayerTiming, AListenerMayDestroyThePlayer) {
    World w;
    VideoPlayer* v = MakePlayer(w, 0.1f);
    // This reference turns empty when the object is destroyed, whereas the raw player pointer
    // would dangle, so the final check uses it.
    Ref<GameObject> go = v->gameObject();
    // The object goes away in the middle of the player's own event, so the player must not touch
    // its members once the listeners have run.
    v->loopPointReached.AddListener(nullptr, "end", [&] { w.DestroyImmediate(go.Get()); });
    v->playOnAwake = true;
    v->gameObject()->SetActive(false);
    v->gameObject()->SetActive(true);  // plays on enable
    RunFrames(w, 10);
    EXPECT_FALSE(go);
}

TEST(VideoPlayerDrawing, TheLogoCoversTheScreenWhilePlayingAndGoesAfter) {
    HeadlessScreen s;
    VideoPlayer* v = MakePlayer(s.world, 2.0f);
    v->Play();
    RunFrames(s.world, 20);               // past the fade-in; the unit has landed
    EXPECT_EQ(s.Pixel(2, 2), 0xFFFFFFu);  // white background over the whole screen
    bool yellow = false;
    for (int x = 0; x < 400 && !yellow; x += 2)
        for (int y = 0; y < 240 && !yellow; y += 2) yellow = s.Pixel(x, y) == 0xFFD54Au;
    EXPECT_TRUE(yellow);  // the unit's body
    // 80 frames in all make 2.67 s, past the 2 s length.
    RunFrames(s.world, 60);
    EXPECT_FALSE(v->isPlaying());
    EXPECT_NE(s.Pixel(2, 2), 0xFFFFFFu);  // the world again
}

struct AdScreenTest : ::testing::Test {
    HeadlessScreen s;
    NativeSettings settings = [] {
        NativeSettings n;
        n.ads.latency = 0.1f;
        n.ads.rewardSeconds = 3;
        return n;
    }();
    // Built from the settings above, so it must stay declared after them.
    NativePlatform native{settings};
    std::vector<std::string> events;
    std::shared_ptr<Ad> ad;

    void SetUp() override {
        native.Attach(s.world);
        ad = native.ads().CreateRewardVideo(
            "rv", [this](AdEvent e, const std::string&) { events.push_back(AdEventName(e)); });
        ad->Load();
        // Five frames make 0.167 s, past the 0.1 s latency, so the video is ready to show.
        RunFrames(s.world, 5);
        ASSERT_TRUE(ad->Show());
        // Lets the opening events arrive, so that the clear below removes them.
        RunFrames(s.world, 2);
        events.clear();
    }
};

TEST_F(AdScreenTest, TheHouseAdCoversTheScreen) {
    // A pixel near the bottom left corner, which only an ad filling the whole height would paint.
    EXPECT_EQ(s.Pixel(2, s.window.context().height() - 3), 0x1E2A3Au);
    native.ads().CloseShown();
    RunFrames(s.world, 1);
    EXPECT_NE(s.Pixel(2, s.window.context().height() - 3), 0x1E2A3Au);
}

TEST_F(AdScreenTest, ThePressOnTheCloseButtonClosesEarlyWithoutReward) {
    // Asks the ad screen for its layout at this window size, so the tap finds the button wherever
    // it is placed.
    auto l = AdScreen::LayoutFor(s.window.context().size());
    s.Tap({l.close.x + l.close.w / 2, l.close.y + l.close.h / 2});
    EXPECT_FALSE(native.ads().IsShowing());
    // Hardly any of the 3 s has passed, so the close brings neither VideoCompleted nor Rewarded.
    EXPECT_EQ(events, std::vector<std::string>{"Closed"});
}

TEST_F(AdScreenTest, APressElsewhereClicksTheAdAndLeavesItUp) {
    auto l = AdScreen::LayoutFor(s.window.context().size());
    s.Tap({l.card.x + 10, l.card.y + 10});
    EXPECT_TRUE(native.ads().IsShowing());
    EXPECT_EQ(events, std::vector<std::string>{"Clicked"});
}

}  // namespace
}  // namespace loo::test
