/*
 * Runs particle emitters for a set number of world frames and checks counts, motion, repeatability
 * and heap use. RunFrames steps 1/30 s at a time, so the lifetimes here turn into frame counts.
 * Random is shared state and is seeded before an emitter plays, which makes the results
 * repeatable.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/TestWorld.h"
#include "tests/support/counting/CountingNew.h"

namespace loo::test {
namespace {

ParticleEmitter* MakeEmitter(World& w, int burst, float rate) {
    auto* e = w.CreateObject("Fx")->AddComponent<ParticleEmitter>();
    // Stop and Clear leave the emitter idle and empty, so what a test counts comes from its own
    // Play call, made after the fields are set.
    e->Stop();
    e->Clear();
    e->burst = burst;
    e->rate = rate;
    return e;
}

TEST(Particles, BurstRateLifetimeAndTheCap) {
    World w;
    Random::Seed(7);
    ParticleEmitter* e = MakeEmitter(w, 10, 0);
    e->lifetime = 0.5f;
    e->Play();
    EXPECT_EQ(e->aliveCount(), 10);
    RunFrames(w, 16);  // past the lifetime (0.53 s)
    EXPECT_EQ(e->aliveCount(), 0);

    e->maxParticles = 5;
    e->Play();
    EXPECT_EQ(e->aliveCount(), 5);  // the rest of the burst is dropped

    ParticleEmitter* steady = MakeEmitter(w, 0, 30);
    // Ten seconds outlasts the run, so no particle expires and the count equals the number
    // emitted.
    steady->lifetime = 10;
    steady->Play();
    RunFrames(w, 30);  // one second at 30 per second
    EXPECT_NEAR(steady->aliveCount(), 30, 1);
}

TEST(Particles, StopLetsTheLiveOnesFinishAndOneShotsEnd) {
    World w;
    Random::Seed(1);
    ParticleEmitter* e = MakeEmitter(w, 0, 30);
    e->lifetime = 0.3f;
    e->Play();
    RunFrames(w, 6);
    int live = e->aliveCount();
    EXPECT_GT(live, 0);
    e->Stop();
    RunFrames(w, 1);
    EXPECT_LE(e->aliveCount(), live);
    // With the frame before, 11 frames or about 0.37 s have passed since Stop, longer than the 0.3
    // s lifetime.
    RunFrames(w, 10);
    EXPECT_EQ(e->aliveCount(), 0);

    ParticleEmitter* once = MakeEmitter(w, 3, 0);
    once->loop = false;
    once->duration = 0.5f;
    once->Play();
    EXPECT_TRUE(once->isPlaying());
    RunFrames(w, 16);
    EXPECT_FALSE(once->isPlaying());
}

TEST(Particles, GravityPullsDownAndMotionIsWorldSpace) {
    World w;
    Random::Seed(3);
    ParticleEmitter* e = MakeEmitter(w, 1, 0);
    // With no starting speed, gravity alone moves the particle; after 31 frames it has fallen
    // about 5.2 units.
    e->speed = 0;
    e->gravity = 1;
    e->lifetime = 5;
    e->Play();
    RunFrames(w, 30);
    e->transform()->SetPosition({100, 0, 0});  // the emitter moves; its particle does not
    RunFrames(w, 1);
    const auto& p = e->particles()[0];
    EXPECT_NEAR(p.pos.x, 0, 1e-4f);
    EXPECT_LT(p.pos.y, -4.5f);  // about g t^2 / 2 after 1 s
    EXPECT_GT(p.pos.y, -5.5f);
}

// Builds a fresh world for the seed and returns x, y and remaining state of life for the particles
// still alive, so two runs can be compared exactly.
std::vector<float> Simulate(uint64_t seed) {
    World w;
    Random::Seed(seed);
    ParticleEmitter* e = MakeEmitter(w, 20, 15);
    e->speedVariance = 1;
    e->lifetimeVariance = 0.3f;
    e->radius = 0.5f;
    e->gravity = 0.3f;
    e->Play();
    RunFrames(w, 20);
    std::vector<float> out;
    for (int i = 0; i < e->aliveCount(); ++i) {
        out.push_back(e->particles()[i].pos.x);
        out.push_back(e->particles()[i].pos.y);
        out.push_back(e->particles()[i].life);
    }
    return out;
}

TEST(Particles, TheSeedDecidesEverything) {
    auto a = Simulate(42), b = Simulate(42), c = Simulate(43);
    // Two empty results would also be equal, so this keeps the next check meaningful.
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(Particles, NoAllocationPerFrameOnceRunning) {
    HeadlessScene s(160, 90);
    Random::Seed(5);
    auto* e = s.Add<ParticleEmitter>("Fx");
    e->maxParticles = 200;
    e->rate = 120;
    e->burst = 50;
    e->lifetime = 1;
    e->Play();
    // 40 frames exceed the one second lifetime, so the count has settled near 120, below the cap
    // of 200.
    RunFrames(s.world, 40);  // warm up: storage sized, texture made
    DrawView view{s.ctx(), *s.camera, {0, 0}, s.camera->pixelsPerUnit(), {80, 45}};
    auto before = HeapAllocations();
    for (int i = 0; i < 30; ++i) {
        // Update and Draw are called directly so that the count covers the emitter and not the
        // rest of the world's frame.
        e->Update();
        e->Draw(view);
    }
    auto made = HeapAllocations() - before;
    // Shows that the zero below was measured on a busy emitter.
    EXPECT_GT(e->aliveCount(), 50);
    EXPECT_EQ(made, 0u);
}

}  // namespace
}  // namespace loo::test
