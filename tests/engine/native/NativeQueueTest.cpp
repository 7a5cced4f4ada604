/*
 * Checks how native callbacks reach the game: NativeQueue holds posted functions until a drain,
 * Timeline runs functions when its time reaches them, and an attached NativePlatform moves forward
 * with the frames of its World. Handlers record what ran in plain locals that are read afterwards.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/World.h"
#include "engine/native/NativePlatform.h"
#include "tests/support/TestWorld.h"

namespace loo::test {
namespace {

TEST(NativeQueue, EventsFromOtherThreadsRunOnTheMainThreadInOrder) {
    NativePlatform native;
    World w;
    native.Attach(w);
    const auto main = std::this_thread::get_id();
    std::vector<int> got;
    bool offMain = false;
    std::thread sdk([&] {
        for (int i = 0; i < 500; ++i)
            native.queue().Post([&, i] {
                got.push_back(i);
                offMain |= std::this_thread::get_id() != main;
            });
    });
    // After the join all 500 posts are queued, and the handlers then run on this thread, so the
    // vector needs no lock.
    sdk.join();
    EXPECT_TRUE(got.empty());  // nothing runs until the frame drains the queue
    RunFrames(w, 1);
    ASSERT_EQ(got.size(), 500u);
    for (int i = 0; i < 500; ++i) ASSERT_EQ(got[size_t(i)], i);
    EXPECT_FALSE(offMain);
}

TEST(NativeQueue, EventsPostedWhileDrainingWaitForTheNextDrain) {
    NativeQueue q;
    std::vector<std::string> got;
    q.Post([&] {
        got.push_back("a");
        q.Post([&] { got.push_back("c"); });
    });
    q.Post([&] { got.push_back("b"); });
    // A drain takes only what was queued when it began, so a handler that posts again cannot hold
    // up a frame forever.
    EXPECT_EQ(q.Drain(), 2u);
    EXPECT_EQ(got, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(q.Drain(), 1u);
    EXPECT_EQ(got, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(NativeQueue, AThrowingHandlerDoesNotLoseTheRest) {
    NativeQueue q;
    int ran = 0;
    q.Post([] { throw std::runtime_error("sdk bug"); });
    q.Post([&] { ++ran; });
    // The drain has to catch the exception itself; otherwise it would leave the test here.
    q.Drain();
    EXPECT_EQ(ran, 1);
}

TEST(NativeTimeline, RunsDueItemsEarliestFirstAndHonoursCancel) {
    Timeline t;
    std::vector<int> got;
    t.Schedule(0.5, [&] { got.push_back(2); });
    t.Schedule(0.2, [&] { got.push_back(1); });
    auto dropped = t.Schedule(0.3, [&] { got.push_back(99); });
    t.Schedule(0.5, [&] { got.push_back(3); });  // same time: scheduling order
    t.Cancel(dropped);
    t.Advance(0.19);
    EXPECT_TRUE(got.empty());
    // An item due exactly at the new time runs: 0.19 + 0.31 reaches the two at 0.5.
    t.Advance(0.31);
    EXPECT_EQ(got, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(t.Pending(), 0u);
}

TEST(NativePlatformHook, AdvancesOnUnscaledTimeEvenWhenTheGameIsPaused) {
    NativePlatform native;
    World w;
    native.Attach(w);
    w.time().timeScale = 0;
    int code = 0;
    native.antiAddiction().settings().delay = 0.5f;
    native.antiAddiction().Init({"12", "", "", 0}, [&](int c, const std::string&) { code = c; });
    RunFrames(w, 14);  // 0.467 s
    EXPECT_EQ(code, 0);
    // 16 frames make 0.533 s, past the 0.5 s delay.
    RunFrames(w, 2);
    EXPECT_EQ(code, 100);
}

TEST(NativePlatformHook, CurrentFollowsLifetimes) {
    EXPECT_FALSE(NativePlatform::HasCurrent());
    {
        NativePlatform a;
        EXPECT_EQ(&NativePlatform::Current(), &a);
        {
            NativePlatform b;
            EXPECT_EQ(&NativePlatform::Current(), &b);
        }
        // Destroying the inner platform makes the outer one current again.
        EXPECT_EQ(&NativePlatform::Current(), &a);
    }
    EXPECT_FALSE(NativePlatform::HasCurrent());
    World w;
    {
        NativePlatform gone;
        gone.Attach(w);
    }
    RunFrames(w, 2);  // the hook outlives the platform harmlessly
}

}  // namespace
}  // namespace loo::test
