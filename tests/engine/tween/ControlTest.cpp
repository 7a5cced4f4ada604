/*
 * Drives tweens through their handles and checks what each call does to the target, the completion
 * callback and the handle itself. Tests build a tween with chained setters, step the fixture's
 * world in frames of 1/32 s, then read position, callback count and handle state. Because those
 * steps are exact in binary, a 0.25 s tween ends on its 8th frame and many end positions can be
 * compared with plain equality. Kept tweens (auto-kill off) stay reachable after their end, while
 * the others leave a handle that reads as inactive. The last two tests build their own worlds to
 * check what happens across and outside a single world.
 */
#include <stdexcept>

#include "engine/core/Bind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/engine/tween/TweenFixture.h"

namespace loo::test {
namespace {

using Control = TweenTest;

TEST_F(Control, CompleteJumpsToTheEndAndCallsBackOnce) {
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept" : "auto-kill");
        Transform* t = Make();
        int done = 0;
        TweenHandle h = DOMove(t, {4, 0, 0}, 1).SetAutoKill(!keep).OnComplete([&] { ++done; });
        Run(0.25f);
        h.Complete();
        EXPECT_EQ(t->position(), Vec3(4, 0, 0));
        EXPECT_EQ(done, 1);
        h.Complete();
        // Longer than the whole 1 s duration, so a tween still running underneath would reach its
        // own end here and raise done to 2.
        Run(1.5f);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(h.IsActive(), keep);
        // Tied to keep because an auto-killed tween is gone, and its handle no longer reports
        // completion either.
        EXPECT_EQ(h.IsComplete(), keep);
        EXPECT_FALSE(h.IsPlaying());
    }
}

TEST_F(Control, CompleteBeforeTheFirstUpdateStillRecordsTheStart) {
    Transform* t = Make("o", {1, 1, 0});
    TweenHandle h = DOMove(t, {4, 0, 0}, 1).SetAutoKill(false);
    // No frame has run yet, so Complete itself has to record (1, 1, 0) before jumping. Otherwise
    // the Restart below would have no start to go back to.
    h.Complete();
    EXPECT_EQ(t->position(), Vec3(4, 0, 0));
    h.Restart();
    ExpectVec(t->position(), {1, 1, 0});
}

TEST_F(Control, KillStopsWhereItIsWithoutCompletion) {
    Transform* t = Make();
    int done = 0;
    TweenHandle h = DOMove(t, {4, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++done; });
    Run(0.5f);
    h.Kill();
    Vec3 stopped = t->position();
    // Linear, half of 1 s: half of the 4 units.
    ExpectVec(stopped, {2, 0, 0});
    Run(1);
    EXPECT_EQ(t->position(), stopped);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(world), 0u);

    TweenHandle k = DOMove(t, {9, 0, 0}, 1).OnComplete([&] { ++done; });
    Run(0.25f);
    // Passing true finishes the tween before killing it: the target jumps to the end and the
    // callback runs, unlike the plain Kill above.
    k.Kill(true);
    EXPECT_EQ(t->position(), Vec3(9, 0, 0));
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(k.IsActive());
}

TEST_F(Control, DestroyedTargetEndsTheTweenQuietly) {
    for (bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
        GameObject* go = world.CreateObject("doomed");
        int done = 0;
        TweenHandle h = DOMove(go->transform(), {4, 0, 0}, 1).OnComplete([&] { ++done; });
        Run(0.25f);
        if (immediate)
            world.DestroyImmediate(go);
        else
            world.Destroy(go);
        // Frames pass before the check, so both ways of destroying the object are judged at the
        // same point.
        Run(0.25f);
        EXPECT_FALSE(h.IsActive());
        h.Complete();  // on a dead tween: nothing, no callback
        h.Restart();
        // A full duration, long enough for a tween wrongly revived by Restart to finish and call
        // back.
        Run(1);
        EXPECT_EQ(done, 0);
        EXPECT_EQ(Tweens::ActiveCount(world), 0u);
    }
}

// Owns a value that a getter/setter tween drives.
class Tint : public Behaviour {
    LOO_COMPONENT(Tint, Behaviour)
public:
    static void Bind(TypeBuilder<Tint>&) {}
    Color color;
};
LOO_REGISTER(Tint)

TEST_F(Control, LinkedValueTweenDiesWithItsOwner) {
    GameObject* go = world.CreateObject("sprite");
    Tint* tint = go->AddComponent<Tint>();
    int done = 0;
    // Raw captures on purpose: the link must stop the setter before the component is freed.
    TweenHandle h =
        DOColor([tint] { return tint->color; }, [tint](Color c) { tint->color = c; }, Color::Clear(), 1)
            .SetLink(tint)
            .OnComplete([&] { ++done; });
    Run(0.25f);
    // Shows the setter did run while the owner lived, so the silence after its destruction means
    // something.
    EXPECT_LT(tint->color.a, 1);
    world.DestroyImmediate(go);
    // A setter call in these frames would write through the dangling tint pointer.
    Run(1);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(done, 0);
}

TEST_F(Control, RestartReplaysFromTheFirstRecordedStart) {
    Transform* t = Make("o", {0, 0, 0});
    int done = 0;
    TweenHandle h = DOMove(t, {10, 0, 0}, 1).SetAutoKill(false).OnComplete([&] { ++done; });
    Run(1);
    EXPECT_EQ(t->position(), Vec3(10, 0, 0));
    EXPECT_TRUE(h.IsComplete());

    // Moves the finished target away, so Restart has to put it back itself. The check right after
    // it runs no frame in between.
    t->SetPosition({-5, 3, 0});
    h.Restart();
    EXPECT_EQ(t->position(), Vec3(0, 0, 0));
    EXPECT_TRUE(h.IsPlaying());
    Run(0.5f);
    // 10 * (1 - 0.5 * 0.5) = 7.5. A start taken at (-5, 3) would give x = -5 + 15 * 0.75 = 6.25
    // instead.
    ExpectVec(t->position(), {7.5f, 0, 0});  // OutQuad from the recorded start, not from (-5, 3)
    Run(0.5f);
    EXPECT_EQ(t->position(), Vec3(10, 0, 0));
    // Each play-through calls back once, so a restarted tween reports its end again.
    EXPECT_EQ(done, 2);
}

TEST_F(Control, CallbackRestartingItsOwnTweenKeepsItAlive) {
    for (bool autoKill : {true, false}) {
        SCOPED_TRACE(autoKill ? "auto-kill" : "kept");
        Transform* t = Make();
        int done = 0;
        // Declared before the tween is made because the callback captures it by reference and
        // needs it filled in by the time it runs.
        TweenHandle h;
        h = DOMove(t, {2, 0, 0}, 0.5f).SetAutoKill(autoKill).OnComplete([&] {
            // Restarts after the first and second completion. The third is left to end normally,
            // and only then does the auto-kill setting decide whether the tween survives.
            if (++done < 3) h.Restart();
        });
        Run(0.5f);
        EXPECT_EQ(done, 1);
        EXPECT_TRUE(h.IsPlaying());
        EXPECT_EQ(t->position(), Vec3(0, 0, 0));  // restarted at once
        // Room for exactly two more plays of 0.5 s each.
        Run(1);
        EXPECT_EQ(done, 3);
        EXPECT_EQ(t->position(), Vec3(2, 0, 0));
        EXPECT_EQ(h.IsActive(), !autoKill);
        Run(1);
        EXPECT_EQ(done, 3);
    }
}

TEST_F(Control, TweenRestartedByACallbackWaitsForTheNextFrameWhateverItsOrder) {
    // Two kept tweens that hand over to each other, like a shuttle; the outcome must
    // not depend on which of them was made first.
    for (bool forwardFirst : {true, false}) {
        SCOPED_TRACE(forwardFirst ? "forward made first" : "backward made first");
        Transform* t = Make();
        TweenHandle fwd, back;
        // Both tweens are kept, since a hand-over needs a partner that is still alive to restart.
        auto makeFwd = [&] { fwd = DOMove(t, {1, 0, 0}, 0.25f).SetEase(Ease::Linear).SetAutoKill(false); };
        auto makeBack = [&] {
            back = DOMove(t, {0, 0, 0}, 0.25f).SetEase(Ease::Linear).SetAutoKill(false);
            back.Pause();
        };
        // Swaps the order of creation. If an update pass reached back after fwd, it could
        // otherwise advance back in the very frame that restarted it.
        if (!forwardFirst) makeBack();
        makeFwd();
        if (forwardFirst) makeBack();
        // Its start is recorded on its first run, next frame, at (1, 0, 0).
        fwd.OnComplete([&] { back.Restart(); });
        Run(0.25f);
        EXPECT_EQ(t->position(), Vec3(1, 0, 0));
        // Still zero in the frame where fwd ended, whichever tween was made first.
        EXPECT_FLOAT_EQ(back.Elapsed(), 0);
        world.Frame(kStep);
        // One frame is 1/32 of a second out of 0.25, an eighth of the way, so x = 0.875.
        ExpectVec(t->position(), {1 - kStep / 0.25f, 0, 0});
        Run(0.25f - kStep);
        EXPECT_EQ(t->position(), Vec3(0, 0, 0));
        // Kept tweens would stay in the world after their end, with a callback that refers to this
        // round's local handles.
        KillTweensOf(t);
    }
}

TEST_F(Control, CallbacksMayKillCreateAndReplace) {
    Transform* a = Make("a");
    Transform* b = Make("b");
    Transform* c = Make("c");
    TweenHandle later = DOMove(b, {5, 0, 0}, 1);
    TweenHandle made;
    int calls = 0;
    TweenHandle self;
    // Kept, so that the Kill inside the callback is what ends it and not auto-kill.
    self = DOMove(a, {1, 0, 0}, 0.25f).SetAutoKill(false).OnComplete([&] {
        ++calls;
        later.Kill();
        made = DOMove(c, {3, 0, 0}, 0.25f).SetEase(Ease::Linear);
        self.OnComplete([&] { calls += 100; });  // replacing the running callback is safe
        self.Kill();
    });
    Run(0.25f);
    // A result of 101 would mean the replacement callback ran as well.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FALSE(later.IsActive());
    // Noted after the kill and compared again at the end, to show that b did not move any further.
    Vec3 bStopped = b->position();
    // A tween made inside the phase first moves on the next frame.
    EXPECT_TRUE(made.IsPlaying());
    EXPECT_EQ(c->position(), Vec3(0, 0, 0));
    world.Frame(kStep);
    // One frame of 0.25 s is an eighth of the 3 units: x = 0.375.
    ExpectVec(c->position(), {3 * kStep / 0.25f, 0, 0});
    Run(0.25f);
    EXPECT_EQ(c->position(), Vec3(3, 0, 0));
    EXPECT_EQ(b->position(), bStopped);
    EXPECT_EQ(calls, 1);
}

TEST_F(Control, ZeroDurationCompletesOnTheFirstUpdate) {
    Transform* t = Make();
    int done = 0;
    DOMove(t, {1, 1, 0}, 0).OnComplete([&] { ++done; });
    // Even with no duration nothing happens at creation, which leaves time to chain OnComplete.
    EXPECT_EQ(done, 0);
    world.Frame(kStep);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(t->position(), Vec3(1, 1, 0));
}

TEST_F(Control, DelayWaitsAndTheStartIsRecordedAfterIt) {
    Transform* t = Make();
    TweenHandle h = DOMove(t, {4, 0, 0}, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
    Run(0.25f);
    t->SetPosition({2, 0, 0});  // moved during the delay: the tween starts from here
    Run(0.25f);
    EXPECT_EQ(t->position(), Vec3(2, 0, 0));
    // The delay ends exactly on this frame, so no tween time has passed yet.
    EXPECT_EQ(h.Elapsed(), 0);
    Run(0.25f);
    // Half way from 2 to 4. A start recorded at creation would give 2 here.
    ExpectVec(t->position(), {3, 0, 0});
    Run(0.25f);
    EXPECT_EQ(t->position(), Vec3(4, 0, 0));

    // The part of the frame left after the delay already counts.
    TweenHandle odd = DOMove(t, {0, 0, 0}, 1).SetDelay(0.3f);
    RunFrames(world, 10, kStep);
    // 0.3 is not a multiple of the step: the 10th frame ends at 0.3125, so 0.0125 s of it belongs
    // to the tween.
    EXPECT_NEAR(odd.Elapsed(), 10 * kStep - 0.3f, 1e-5f);
}

TEST_F(Control, PauseHoldsTimeAndPlayResumes) {
    Transform* t = Make();
    TweenHandle h = DOMove(t, {4, 0, 0}, 1).SetEase(Ease::Linear);
    Run(0.25f);
    h.Pause();
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_TRUE(h.IsActive());
    Run(1);
    EXPECT_FLOAT_EQ(h.Elapsed(), 0.25f);
    ExpectVec(t->position(), {1, 0, 0});
    h.Play();
    Run(0.75f);
    EXPECT_EQ(t->position(), Vec3(4, 0, 0));
    // Auto-kill has removed the tween, so the handle reads 0 and not the 1 s it was made with.
    EXPECT_FLOAT_EQ(h.Duration(), 0);  // gone after completion
}

TEST_F(Control, LoopsRestartAndYoyoThenCompleteOnce) {
    struct Case {
        int loops;
        LoopType type;
        float end;
        // Position half way through the second pass. It is 2 either way, from 4 down to 2 for Yoyo
        // or from 0 up to 2 for Restart, so end is what tells the types apart.
        float atOneAndAHalf;
    } cases[] = {
        {2, LoopType::Yoyo, 0, 2},     // there and back
        {3, LoopType::Yoyo, 4, 2},     // there, back, there
        {3, LoopType::Restart, 4, 2},  // three times forward
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.loops);
        Transform* t = Make();
        int done = 0;
        DOMove(t, {4, 0, 0}, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] { ++done; });
        Run(1.5f);
        ExpectVec(t->position(), {c.atOneAndAHalf, 0, 0});
        // The first pass ended at 1 s, and the end of a single loop must not count as completion.
        EXPECT_EQ(done, 0);
        Run(float(c.loops) - 1.5f);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(t->position(), Vec3(c.end, 0, 0));
    }
}

TEST_F(Control, InfiniteLoopsNeverComplete) {
    Transform* t = Make();
    int done = 0;
    TweenHandle h = DOMove(t, {4, 0, 0}, 0.25f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++done; });
    // Forty passes of 0.25 s; a loop count of -1 means no end.
    Run(10);
    EXPECT_TRUE(h.IsPlaying());
    EXPECT_EQ(done, 0);
}

TEST_F(Control, ScaledAndUnscaledTime) {
    Transform* a = Make("a");
    Transform* b = Make("b");
    DOMove(a, {4, 0, 0}, 1).SetEase(Ease::Linear);
    DOMove(b, {4, 0, 0}, 1).SetEase(Ease::Linear).SetUnscaledTime(true);
    world.time().timeScale = 0.5f;
    // Run counts unscaled frame time: a sees 0.25 s and reaches 1, b sees 0.5 s and reaches 2.
    Run(0.5f);
    ExpectVec(a->position(), {1, 0, 0});
    ExpectVec(b->position(), {2, 0, 0});
    world.time().timeScale = 0;
    // With the scale at 0 a stands still, while b gets its second half and arrives.
    Run(0.5f);
    ExpectVec(a->position(), {1, 0, 0});
    ExpectVec(b->position(), {4, 0, 0});
}

TEST_F(Control, KillTweensOfTouchesOnlyThatObject) {
    Transform* a = Make("a");
    Transform* b = Make("b");
    int done = 0;
    DOMove(a, {1, 0, 0}, 1).OnComplete([&] { ++done; });
    DOScale(a, 2.0f, 1).OnComplete([&] { ++done; });
    TweenHandle other = DOMove(b, {1, 0, 0}, 1);
    // Returns how many tweens it ended. With true each one is completed first, so both callbacks
    // run and both end values are set without a frame.
    EXPECT_EQ(KillTweensOf(a, true), 2);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(a->position(), Vec3(1, 0, 0));
    EXPECT_EQ(a->localScale(), Vec3(2, 2, 2));
    EXPECT_TRUE(other.IsActive());
    EXPECT_EQ(KillTweensOf(a), 0);
    EXPECT_EQ(KillTweensOf(static_cast<Transform*>(nullptr)), 0);
}

TEST_F(Control, MissingTargetIsLoggedAndGivesAnEmptyHandle) {
    LogCapture log;
    // The setters are chained onto the empty handle on purpose: they must do nothing, so callers
    // need no check after each DOMove.
    TweenHandle h = DOMove(nullptr, {1, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([] {});
    EXPECT_FALSE(h.IsActive());
    h.Kill(true);
    h.Restart();
    EXPECT_TRUE(log.Contains("DOMove"));
    EXPECT_EQ(Tweens::ActiveCount(world), 0u);
}

TEST_F(Control, InfiniteDurationIsLoggedAndLandsAtOnce) {
    LogCapture log;
    Transform* t = Make();
    // The division gives a float infinity.
    DOMove(t, {5, 0, 0}, 5.0f / 0.0f);
    world.Frame(kStep);
    EXPECT_EQ(t->position(), Vec3(5, 0, 0));
    EXPECT_TRUE(log.Contains("duration"));
}

TEST_F(Control, ThrowingCallbackIsLoggedAndOthersCarryOn) {
    LogCapture log;
    Transform* a = Make("a");
    Transform* b = Make("b");
    // Made first and due in the same frame as the tween on b, so the exception comes up while b
    // still has work to do.
    DOMove(a, {1, 0, 0}, 0.25f).OnComplete([] { throw std::runtime_error("boom"); });
    int done = 0;
    DOMove(b, {1, 0, 0}, 0.25f).OnComplete([&] { ++done; });
    Run(0.25f);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(log.Contains("boom"));
    // The tween whose callback threw must be removed as well.
    EXPECT_EQ(Tweens::ActiveCount(world), 0u);
}

TEST(TweenWorlds, EachWorldHasItsOwnEngineAndHandlesOutliveTheirWorld) {
    TweenHandle stale;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // A new world each round, possibly at the same address as the last. The handle from the
        // previous round must not take it for its own.
        World w;
        EXPECT_FALSE(stale.IsActive());
        stale.Kill(true);  // the world it named is gone
        EXPECT_EQ(Tweens::ActiveCount(w), 0u);
        Transform* t = w.CreateObject("o")->transform();
        int done = 0;
        // Kept, so the tween is still active when its world is destroyed at the end of the round.
        stale = DOMove(t, {1, 0, 0}, 0.25f).SetAutoKill(false).OnComplete([&] { ++done; });
        RunFrames(w, 8, kStep);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(t->position(), Vec3(1, 0, 0));
        EXPECT_TRUE(stale.IsActive());
    }
    EXPECT_FALSE(stale.IsActive());
}

TEST(TweenWorlds, ValueTweensRunInTheCurrentWorldAndExplicitInstallWorks) {
    World w;
    Tweens::Install(w);
    Tweens::Install(w);  // once only: a second hook would run tweens twice
    float v = 0;
    // There is neither a target nor a link to name a world, so the tween has to find the current
    // one.
    DOFloat([&] { return v; }, [&](float x) { v = x; }, 1, 1).SetEase(Ease::Linear);
    RunFrames(w, 8, kStep);
    // 8 frames make 0.25 s; updating twice per frame would give 0.5.
    EXPECT_FLOAT_EQ(v, 0.25f);
}

}  // namespace
}  // namespace loo::test
