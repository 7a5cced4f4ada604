/*
 * Checks when coroutines and delayed calls run and what ends them. Runner's routines append marks
 * to its log; a test starts one with StartCoroutine, advances the world in frames of 1/30 s, then
 * reads the log, the ping count or World::RunningCoroutines(). A routine runs at once up to its
 * first wait, and Frame drives the rest. Switching the object off or destroying it drops its
 * routines, while disabling the component does not. Delayed calls outlive switching off, but not
 * the destruction of their component.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/TestWorld.h"

namespace loo::test {
namespace {

constexpr float kDt = 1.0f / 30.0f;

class Runner : public Behaviour {
    LOO_COMPONENT(Runner, Behaviour)
public:
    static void Bind(TypeBuilder<Runner>& b) { b.op("Ping", &Runner::Ping).op("Self", &Runner::SelfCancel); }
    std::vector<std::string> log;
    int pings = 0;
    void Ping() { ++pings; }
    void SelfCancel() {
        ++pings;
        // Uses the bound name "Self", not the method's name, and removes the repeating call from
        // within its own run.
        CancelInvoke("Self");
    }

    Coroutine Steps() {
        log.push_back("a");
        co_await NextFrame{};
        log.push_back("b");
        co_await WaitForSeconds{0.1f};
        log.push_back("c");
    }
    Coroutine Child() {
        log.push_back("child");
        co_await NextFrame{};
        log.push_back("child done");
    }
    Coroutine Parent() {
        log.push_back("parent");
        co_await Child();
        log.push_back("parent done");
    }
    Coroutine Instant() {
        log.push_back("instant");
        co_return;
    }
    Coroutine AwaitInstant() {
        co_await Instant();
        log.push_back("after instant");
    }
    Coroutine EndOfFrame() {
        co_await WaitForEndOfFrame{};
        log.push_back("eof");
    }
    Coroutine Fixed() {
        co_await WaitForFixedUpdate{};
        log.push_back("fixed");
    }
    Coroutine Throws() {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
    Coroutine DisablesOwnObject() {
        co_await NextFrame{};
        // Drops this routine while it is running, so the effect shows only once it reaches its
        // next wait.
        gameObject()->SetActive(false);
        log.push_back("still runs to the next wait");
        co_await NextFrame{};
        log.push_back("never");
    }
};
LOO_REGISTER(Runner)

struct Routines : ::testing::Test {
    // The order of these members matters: go is made from world, and r from go.
    World world;
    GameObject* go = world.CreateObject("r");
    Runner* r = go->AddComponent<Runner>();
};

TEST_F(Routines, RunToFirstWaitThenOnGameTime) {
    r->StartCoroutine(r->Steps());
    EXPECT_EQ(r->log, (std::vector<std::string>{"a"}));
    world.Frame(kDt);
    EXPECT_EQ(r->log.back(), "b");
    // The wait began in the frame that logged "b". Two more frames make 0.067 s, and the third
    // reaches 0.1 s and logs "c".
    world.Frame(kDt);
    world.Frame(kDt);
    EXPECT_EQ(r->log.back(), "b") << "0.067 s of 0.1 s";
    world.Frame(kDt);
    EXPECT_EQ(r->log.back(), "c");
    EXPECT_EQ(world.RunningCoroutines(), 0u);
}

TEST_F(Routines, ChildRoutinesAreAwaited) {
    r->StartCoroutine(r->Parent());
    EXPECT_EQ(r->log, (std::vector<std::string>{"parent", "child"}));
    world.Frame(kDt);
    // The parent goes on in the same frame in which its child ends, with no extra frame between
    // them.
    EXPECT_EQ(r->log, (std::vector<std::string>{"parent", "child", "child done", "parent done"}));
    r->log.clear();
    r->StartCoroutine(r->AwaitInstant());
    // A child that never waits costs no frame: both marks are there before any Frame call.
    EXPECT_EQ(r->log, (std::vector<std::string>{"instant", "after instant"}));
}

TEST_F(Routines, EndOfFrameAndFixedStepWaits) {
    r->StartCoroutine(r->EndOfFrame());
    r->StartCoroutine(r->Fixed());
    EXPECT_TRUE(r->log.empty());
    world.Frame(kDt);  // 1/30 s holds one fixed step of 0.02 s
    // The end-of-frame routine was started first but logs last, because the fixed step comes
    // earlier within the frame.
    EXPECT_EQ(r->log, (std::vector<std::string>{"fixed", "eof"}));
}

TEST_F(Routines, StopRules) {
    struct Case {
        const char* what;
        std::function<void(World&)> stop;
        bool runsOn;
    } cases[] = {
        {"object switched off", [&](World&) { go->SetActive(false); }, false},
        {"parent switched off", [&](World& w) {
             GameObject* p = w.CreateObject("p");
             go->transform()->SetParent(p->transform());
             p->SetActive(false);
         }, false},
        {"component disabled (routines go on)", [&](World&) { r->SetEnabled(false); }, true},
        {"StopAllCoroutines", [&](World&) { r->StopAllCoroutines(); }, false},
        {"object destroyed", [&](World& w) { w.Destroy(go); }, false},
    };
    for (auto& c : cases) {
        World w;
        // The cases reach go and r through the fixture, so both are pointed at this case's own
        // world before stop runs.
        go = w.CreateObject("r");
        r = go->AddComponent<Runner>();
        // One case destroys the component, after which r dangles; from here on the log is read
        // only through this handle.
        Ref<Runner> ref(r);
        r->StartCoroutine(r->Steps());
        c.stop(w);
        // Ten frames are 0.33 s, well past the four that Steps needs to reach "c", so a missing
        // "c" means that the routine was stopped.
        RunFrames(w, 10);
        if (c.runsOn) {
            ASSERT_TRUE(ref) << c.what;
            EXPECT_EQ(ref->log.back(), "c") << c.what;
        } else {
            if (ref) {
                EXPECT_EQ(ref->log, (std::vector<std::string>{"a"})) << c.what;
            }
            EXPECT_EQ(w.RunningCoroutines(), 0u) << c.what;
        }
        // Switching back on does not revive a stopped routine.
        if (ref && !c.runsOn) {
            go->SetActive(true);
            // In the parent case go itself was never switched off, so only the parent's activation
            // makes it active again.
            if (go->transform()->parent()) go->transform()->parent()->gameObject()->SetActive(true);
            RunFrames(w, 10);
            EXPECT_EQ(ref->log, (std::vector<std::string>{"a"})) << c.what;
        }
    }
}

TEST_F(Routines, StartingOnAnInactiveObjectDoesNothing) {
    go->SetActive(false);
    // Calling Steps() only creates the routine. Its body does not begin until StartCoroutine
    // accepts it, which is why even "a" is missing from the log.
    EXPECT_FALSE(r->StartCoroutine(r->Steps()));
    EXPECT_TRUE(r->log.empty());
    EXPECT_EQ(world.RunningCoroutines(), 0u);
}

TEST_F(Routines, RoutineThatSwitchesItsObjectOffStopsAtItsNextWait) {
    r->StartCoroutine(r->DisablesOwnObject());
    RunFrames(world, 5);
    EXPECT_EQ(r->log, (std::vector<std::string>{"still runs to the next wait"}));
    EXPECT_EQ(world.RunningCoroutines(), 0u);
}

TEST_F(Routines, AThrowingRoutineIsLoggedAndDropped) {
    LogCapture cap;
    r->StartCoroutine(r->Throws());
    // The exception is raised inside this Frame, which still returns normally.
    world.Frame(kDt);
    EXPECT_TRUE(cap.Contains("boom"));
    EXPECT_EQ(world.RunningCoroutines(), 0u);
}

TEST_F(Routines, DelayedCallsByName) {
    r->Invoke("Ping", 0.1f);
    EXPECT_TRUE(r->IsInvoking("Ping"));
    EXPECT_TRUE(r->IsInvoking());
    go->SetActive(false);  // delayed calls survive switching off
    // Two frames are 0.067 s and four are 0.133 s, so the 0.1 s call falls between the two checks
    // without depending on how the third frame rounds.
    RunFrames(world, 2);
    EXPECT_EQ(r->pings, 0);
    RunFrames(world, 2);
    EXPECT_EQ(r->pings, 1);
    EXPECT_FALSE(r->IsInvoking("Ping"));

    r->Invoke("Ping", 0.1f);
    r->Invoke("Self", 0.1f);
    r->CancelInvoke("Ping");
    EXPECT_FALSE(r->IsInvoking("Ping"));
    EXPECT_TRUE(r->IsInvoking("Self"));
    // Without a name it cancels whatever is still pending, here "Self", so pings stays at 1.
    r->CancelInvoke();
    RunFrames(world, 10);
    EXPECT_EQ(r->pings, 1);

    r->InvokeRepeating("Self", 0.0f, 0.1f);  // cancels itself at its first run
    RunFrames(world, 10);
    // A single run takes pings from 1 to 2; a call repeating every 0.1 s would have run several
    // times in these 0.33 s.
    EXPECT_EQ(r->pings, 2);
}

TEST_F(Routines, DelayedCallsDieWithTheirComponent) {
    r->Invoke("Ping", 0.1f);
    world.Destroy(r);
    RunFrames(world, 10);  // the call must not touch the freed component
    // Only the component was destroyed. Its object is still found, and r must not be used any
    // more.
    EXPECT_EQ(world.FindByPath("r"), go);
}

TEST_F(Routines, UnknownDelayedCallIsLoggedNotScheduled) {
    LogCapture cap;
    r->Invoke("Nope", 0.1f);
    // The name is looked up when Invoke is called, so the error appears at once and not after the
    // delay.
    EXPECT_FALSE(r->IsInvoking());
    EXPECT_TRUE(cap.Contains("Nope"));
}

}  // namespace
}  // namespace loo::test
