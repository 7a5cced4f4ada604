/*
 * Checks delayed calls: when they run, in what order, and what their handles report before and
 * after. Most tests schedule named calls that append to a shared list, step the world, and compare
 * the list, which shows order as well as count. A handle can be passed back to Schedule to replace
 * its pending call. Calls scheduled during a dispatch wait for the next one. The last test
 * destroys worlds that still have calls pending.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Bind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Timers.h"
#include "tests/support/TestWorld.h"

namespace loo::test {
namespace {

// A power of two, so adding up frames brings no rounding error and a delay of 0.25 s falls exactly
// on the 8th frame.
constexpr float kStep = 1.0f / 32.0f;

class TimersTest : public ::testing::Test {
protected:
    World world;
    std::vector<std::string> calls;
    // Makes a callback that appends the given name to calls. The name is copied into it, as the
    // call runs long after Rec has returned.
    std::function<void()> Rec(std::string s) {
        return [this, s] { calls.push_back(s); };
    }
    // Adds a half before the cut to int, so a quotient slightly under a whole number does not lose
    // a frame.
    void Run(float seconds) { RunFrames(world, int(seconds / kStep + 0.5f), kStep); }
};

TEST_F(TimersTest, DueOrderThenSchedulingOrder) {
    Timers::Schedule(world, 0.5f, Rec("a"));
    Timers::Schedule(world, 0.25f, Rec("b"));
    Timers::Schedule(world, 0.5f, Rec("c"));
    Timers::Schedule(world, 0.25f, Rec("d"));
    Timers::Schedule(world, 0, Rec("now"));
    world.Frame(kStep);
    EXPECT_EQ(calls, (std::vector<std::string>{"now"}));
    // One long frame makes all of them due at once: still earliest first.
    world.Frame(1);
    // b and d were due at 0.25 and a and c at 0.5; within each pair the one scheduled first runs
    // first.
    EXPECT_EQ(calls, (std::vector<std::string>{"now", "b", "d", "a", "c"}));
    EXPECT_EQ(Timers::PendingCount(world), 0u);
}

TEST_F(TimersTest, RunsOnGameTimeAtTheDueFrame) {
    TimerHandle h = Timers::Schedule(world, 0.25f, Rec("t"));
    world.time().timeScale = 0;
    // A second of frames at scale 0 adds no game time, so the delay has not begun to run down.
    Run(1);
    EXPECT_TRUE(calls.empty());
    world.time().timeScale = 1;
    // 7 frames make 0.21875 s, just short. The 8th reaches 0.25 exactly, and a call is due as soon
    // as its time is reached.
    RunFrames(world, 7, kStep);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(Timers::IsPending(h));
    world.Frame(kStep);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_FALSE(Timers::IsPending(h));  // reads as idle once it ran
}

TEST_F(TimersTest, SchedulingThroughAPendingHandleReplacesItsCall) {
    TimerHandle h;
    Timers::Schedule(world, 0.5f, Rec("old"), &h);
    Timers::Schedule(world, 0.75f, Rec("new"), &h);
    // The moment when the replaced call would have run.
    Run(0.5f);
    EXPECT_TRUE(calls.empty());
    Run(0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{"new"}));
    // An idle handle cancels nothing when reused.
    TimerHandle other = Timers::Schedule(world, 0.25f, Rec("other"));
    // The call of h has already run. Reusing the handle must not drop the unrelated pending call
    // of other.
    Timers::Schedule(world, 0.25f, Rec("again"), &h);
    Run(0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{"new", "other", "again"}));
    EXPECT_FALSE(Timers::IsPending(other));
}

TEST_F(TimersTest, CancelDropsTheCallAndIsSafeOnIdleHandles) {
    TimerHandle h = Timers::Schedule(world, 0.25f, Rec("x"));
    TimerHandle copy = h;
    Timers::Cancel(h);
    EXPECT_FALSE(Timers::IsPending(h));
    // Both handles name the same call, so cancelling through one makes the other idle too.
    EXPECT_FALSE(Timers::IsPending(copy));
    Timers::Cancel(h);
    Timers::Cancel(copy);
    TimerHandle none;
    Timers::Cancel(none);
    Run(1);
    EXPECT_TRUE(calls.empty());
}

TEST_F(TimersTest, CallbacksMayCancelAndSchedule) {
    // Declared first because the first callback captures them by reference before victim has been
    // scheduled.
    TimerHandle victim, chained;
    Timers::Schedule(world, 0.25f, [&] {
        calls.push_back("first");
        Timers::Cancel(victim);  // due in this same dispatch
        Timers::Schedule(world, 0, Rec("chained"), &chained);
    });
    Timers::Schedule(world, 0.25f, Rec("victim"), &victim);
    Run(0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));  // a zero delay waits for the next dispatch
    EXPECT_TRUE(Timers::IsPending(chained));
    world.Frame(kStep);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "chained"}));
}

TEST_F(TimersTest, SelfReschedulingCallRunsOncePerFrame) {
    int n = 0;
    std::function<void()> tick = [&] {
        ++n;
        // Zero delay from inside the callback: were it run in the same dispatch, the frame would
        // never end.
        Timers::Schedule(world, 0, tick);
    };
    Timers::Schedule(world, 0, tick);
    RunFrames(world, 5, kStep);
    EXPECT_EQ(n, 5);
}

// Schedules from OnDisable, like a trigger that fires some time after it is switched off.
class OffTimer : public Behaviour {
    LOO_COMPONENT(OffTimer, Behaviour)
public:
    static void Bind(TypeBuilder<OffTimer>&) {}
    TimerHandle timer;
    int fired = 0;
    void OnDisable() override {
        // The callback holds a Ref and tests it before use, since the component may be gone when
        // the delay is over.
        Ref<OffTimer> self(this);
        Timers::Schedule(
            world(), 0.25f,
            [self] {
                if (OffTimer* t = self.Get()) ++t->fired;
            },
            &timer);
    }
};
LOO_REGISTER(OffTimer)

TEST_F(TimersTest, CallsRunWhileTheSchedulingObjectIsSwitchedOff) {
    GameObject* go = world.CreateObject("trigger");
    auto* c = go->AddComponent<OffTimer>();
    go->SetActive(false);
    EXPECT_TRUE(Timers::IsPending(c->timer));
    Run(0.25f);
    EXPECT_EQ(c->fired, 1);
    EXPECT_FALSE(go->activeInHierarchy());
    // Off and on and off again before the call: only the last request counts.
    go->SetActive(true);
    go->SetActive(false);
    Run(0.125f);
    go->SetActive(true);
    go->SetActive(false);
    Run(0.125f);
    // 0.25 s after the first request, which would have run now. The second came 0.125 s later and
    // so is due one step further on.
    EXPECT_EQ(c->fired, 1);
    Run(0.125f);
    EXPECT_EQ(c->fired, 2);
}

TEST_F(TimersTest, ThrowingCallbackIsLoggedAndTheRestRun) {
    LogCapture log;
    // Scheduled first, so it throws before the other call of the same dispatch has had its turn.
    Timers::Schedule(world, 0, [] { throw std::runtime_error("kaput"); });
    Timers::Schedule(world, 0, Rec("after"));
    world.Frame(kStep);
    EXPECT_TRUE(log.Contains("kaput"));
    EXPECT_EQ(calls, (std::vector<std::string>{"after"}));
}

TEST(TimerWorlds, HandlesOutliveTheirWorldAndAWorldDyingWithCallsPendingIsSafe) {
    TimerHandle stale;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // On the heap, so that the test decides when the world dies and can look at the handle
        // afterwards.
        auto w = std::make_unique<World>();
        EXPECT_FALSE(Timers::IsPending(stale));
        EXPECT_EQ(Timers::PendingCount(*w), 0u);
        int n = 0;
        Timers::Schedule(*w, 0.25f, [&n] { ++n; });
        RunFrames(*w, 8, kStep);
        EXPECT_EQ(n, 1);
        // Pending at the end, plus one scheduled while the world tears its objects down.
        stale = Timers::Schedule(*w, 5, [&n] { ++n; });
        w->CreateObject("trigger")->AddComponent<OffTimer>();
        w.reset();
        EXPECT_FALSE(Timers::IsPending(stale));
        Timers::Cancel(stale);
        // The call pending at 5 s was dropped with its world and not run early.
        EXPECT_EQ(n, 1);
    }
}

}  // namespace
}  // namespace loo::test
