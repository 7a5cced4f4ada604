/*
 * Checks that the driver's ad command acts on the ad on screen and reports refusals as ok false
 * with an error text.
 */
#include <gtest/gtest.h>

#include "engine/native/NativeDriverCommands.h"
#include "tests/support/TestWorld.h"

namespace loo::test {
namespace {

TEST(NativeDriver, AdCommandActsOnTheAdOnScreen) {
    RegisterNativeDriverCommands();
    World w;
    Driver d(w);
    NativeSettings s;
    // With no latency, the single frame after Load completes it.
    s.ads.latency = 0;
    NativePlatform native(s);
    native.Attach(w);
    int rewards = 0;
    auto ad = native.ads().CreateRewardVideo(
        "rv", [&](AdEvent e, const std::string&) { rewards += e == AdEvent::Rewarded; });
    ad->Load();
    RunFrames(w, 1);
    auto no = d.Execute({{"do", "ad"}, {"action", "watch"}});
    EXPECT_EQ(no["ok"], false);
    EXPECT_NE(no["error"].get<std::string>().find("no ad on screen"), std::string::npos);
    ASSERT_TRUE(ad->Show());
    EXPECT_EQ(d.Execute({{"do", "ad"}, {"action", "dance"}})["ok"], false);
    // An unexpected key fails the command as a whole, leaving the video up for the valid call
    // below.
    EXPECT_EQ(d.Execute({{"do", "ad"}, {"action", "watch"}, {"extra", 1}})["ok"], false);
    EXPECT_EQ(d.Execute({{"do", "ad"}, {"action", "watch"}})["ok"], true);
    RunFrames(w, 1);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(native.ads().IsShowing());
}

}  // namespace
}  // namespace loo::test
