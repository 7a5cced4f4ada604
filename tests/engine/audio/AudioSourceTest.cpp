/*
 * Checks audio sources in three settings: a device that cannot be opened, sound switched off, and
 * a loopback device whose output the test renders and measures. Without sound, running world
 * frames moves the playing state on; with loopback, Render pulls samples and Rms and Hz turn them
 * into a level and a frequency. Audio is shared static state, so each test or fixture that starts
 * it also shuts it down.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

namespace loo::test {
namespace {

// Used for both the clips and the loopback device, so a count of samples means the same time on
// either side.
constexpr int kRate = 44100;

// A mono tone: 0.5 s gives 22050 samples, and amplitude 0.5 peaks near 16384. The amplitude must
// not exceed 1, or the samples no longer fit 16 bits.
std::shared_ptr<AudioClip> Sine(float hz, float seconds, float amplitude = 0.5f) {
    std::vector<int16_t> s(size_t(seconds * kRate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = int16_t(std::lround(amplitude * 32767 * std::sin(2 * M_PI * hz * double(i) / kRate)));
    return AudioClip::FromSamples("test/sine", std::move(s), kRate);
}

// The name matches no device, so with disabled false the attempt to open one fails on any machine.
AudioOptions NoDevice(bool disabled) {
    AudioOptions o;
    o.disabled = disabled;
    o.deviceName = "no such device";
    return o;
}

// The source is set up while its object is detached and only then adopted, so that with
// playOnAwake the clip is already in place when the object enters the world.
AudioSource* MakeSource(World& w, std::shared_ptr<AudioClip> clip, bool playOnAwake = false) {
    GameObject* go = w.CreateDetached("Speaker");
    auto* src = go->AddComponent<AudioSource>();
    src->SetPlayOnAwake(playOnAwake);
    src->SetClip(std::move(clip));
    w.Adopt(go);
    return src;
}

// ---- with no device at all --------------------------------------------------------

TEST(AudioNoDevice, RunsSilentlyWithOneLogLineAndKeepsTiming) {
    // Capturing starts before Init, because the one expected line may be logged there.
    LogCapture log;
    EXPECT_FALSE(Audio::Init(NoDevice(false)));
    EXPECT_FALSE(Audio::SoundOn());
    World w;
    AudioSource* src = MakeSource(w, Sine(440, 0.5f));
    src->Play();
    src->PlayOneShot(Sine(880, 0.2f));
    src->SetVolume(0.3f);
    MakeSource(w, Sine(220, 1), true);
    EXPECT_TRUE(src->isPlaying());
    RunFrames(w, 14);  // 0.467 s of 0.5
    EXPECT_TRUE(src->isPlaying());
    // Now 16 frames, or 0.533 s, have passed, which is more than the clip's 0.5 s.
    RunFrames(w, 2);
    EXPECT_FALSE(src->isPlaying());
    int lines = 0;
    // Counts lines, not occurrences: a line that says "audio" twice adds 1.
    for (auto& l : log.Lines()) lines += l.find("audio") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(log.Contains("sound off"));
    Audio::Shutdown();
}

TEST(AudioNoDevice, SwitchedOffNeverOpensADevice) {
    EXPECT_FALSE(Audio::Init(NoDevice(true)));
    EXPECT_TRUE(Audio::Initialised());  // a first Play does not open the default instead
    World w;
    AudioSource* src = MakeSource(w, Sine(440, 0.2f));
    src->Play();
    EXPECT_FALSE(Audio::SoundOn());
    EXPECT_TRUE(src->isPlaying());
    Audio::Shutdown();
}

// ---- playing state (the same with or without sound) -----------------------------------

struct AudioState : ::testing::Test {
    void SetUp() override { Audio::Init(NoDevice(true)); }
    void TearDown() override { Audio::Shutdown(); }
    World w;
};

TEST_F(AudioState, PlayingEndsWhenTheClipHasRunAtItsPitchOnUnscaledTime) {
    struct Case {
        float pitch;
        bool loop;
        int framesPlaying;  // at 30 fps, clip of 0.5 s
    };
    // At pitch 2 the clip lasts 0.25 s, or 7.5 frames: still playing after 7, over after 9. At
    // pitch 0.5 it lasts 30 frames: playing after 29, over after 31. The looping case runs 300
    // frames, which is 10 s or twenty times its length.
    for (Case c : {Case{1, false, 14}, Case{2, false, 7}, Case{0.5f, false, 29}, Case{1, true, 300}}) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " loop " << c.loop);
        AudioSource* src = MakeSource(w, Sine(440, 0.5f));
        src->SetPitch(c.pitch);
        src->SetLoop(c.loop);
        src->Play();
        w.time().timeScale = 0;  // a paused game still hears its sounds out
        RunFrames(w, c.framesPlaying);
        EXPECT_TRUE(src->isPlaying());
        if (!c.loop) {
            RunFrames(w, 2);
            EXPECT_FALSE(src->isPlaying());
        }
        // The world is shared by all cases, so the time scale is restored and the source removed
        // before the next one.
        w.time().timeScale = 1;
        w.DestroyImmediate(src->gameObject());
    }
}

TEST_F(AudioState, NoClipNothingPlaysAndSwitchingOffStops) {
    AudioSource* none = MakeSource(w, nullptr);
    none->Play();
    EXPECT_FALSE(none->isPlaying());  // a channel without a clip stays free

    AudioSource* src = MakeSource(w, Sine(440, 2));
    // No frames run in this part, so the 2 s clip cannot end by itself; only switching off can
    // stop it.
    src->Play();
    src->gameObject()->SetActive(false);
    EXPECT_FALSE(src->isPlaying());
    src->Play();
    EXPECT_FALSE(src->isPlaying());  // switched-off sources do not play
    src->gameObject()->SetActive(true);
    // Started again so that SetEnabled(false) has a playing source to stop.
    src->Play();
    src->SetEnabled(false);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioState, PlayOnAwakePlaysWhenEnabledAndMutedSourcesStayBusy) {
    // Play is not called here: adopting the object is what starts the sound.
    AudioSource* src = MakeSource(w, Sine(440, 1), true);
    EXPECT_TRUE(src->isPlaying());
    src->SetMute(true);
    RunFrames(w, 10);
    EXPECT_TRUE(src->isPlaying());
    src->Play();  // restarts from the beginning
    // Ten frames had moved the position to about a third of a second.
    EXPECT_FLOAT_EQ(src->time(), 0);
}

TEST_F(AudioState, SettersClampAndTheRegistryDrivesThem) {
    AudioSource* src = MakeSource(w, nullptr);
    src->SetVolume(1.7f);
    EXPECT_FLOAT_EQ(src->volume(), 1);
    src->SetVolume(-1);
    EXPECT_FLOAT_EQ(src->volume(), 0);
    // NaN compares false with any bound, so a simple range check can let it through; the volume
    // must stay a number.
    src->SetVolume(NAN);
    EXPECT_FLOAT_EQ(src->volume(), 0);
    src->SetPitch(0);
    // At pitch 0 a clip would never reach its end, so the setter keeps the pitch above it.
    EXPECT_GT(src->pitch(), 0);
    const TypeInfo& t = AudioSource::StaticType();
    // Fields are found by name and take JSON values, and must change the same state that the
    // direct accessors read.
    t.FindField("volume")->set(*src, 0.25, nullptr);
    t.FindField("mute")->set(*src, true, nullptr);
    EXPECT_FLOAT_EQ(src->volume(), 0.25f);
    EXPECT_TRUE(src->mute());
    EXPECT_EQ(t.FindField("isPlaying")->get(*src), false);
    EXPECT_EQ(t.FindField("clip")->get(*src), nullptr);
    EXPECT_NE(t.FindOp("Play"), nullptr);
}

// ---- what is heard, through the loopback device -----------------------------------------

struct AudioHeard : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(Audio::InitLoopback(kRate)); }
    void TearDown() override { Audio::Shutdown(); }

    // Left channel of `frames` rendered frames.
    std::vector<float> Render(int frames) {
        // The device delivers interleaved stereo, two floats per frame, so the left channel is at
        // the even indices.
        std::vector<float> st(size_t(frames) * 2);
        Audio::RenderLoopback(st.data(), frames);
        std::vector<float> left(st.size() / 2);
        for (size_t i = 0; i < left.size(); ++i) left[i] = st[2 * i];
        return left;
    }
    static double Rms(const std::vector<float>& v) {
        double s = 0;
        for (float x : v) s += double(x) * x;
        return std::sqrt(s / double(v.size()));
    }
    // A sine crosses zero twice per cycle. Half a second at 440 Hz has about 440 crossings; halved
    // and divided by 0.5 s that gives 440. One crossing more or less shifts the result by 1 Hz,
    // well inside the tolerance of 4.
    static double Hz(const std::vector<float>& v) {
        int crossings = 0;
        for (size_t i = 1; i < v.size(); ++i) crossings += (v[i - 1] < 0) != (v[i] < 0);
        return crossings / 2.0 / (double(v.size()) / kRate);
    }
    World w;
};

TEST_F(AudioHeard, VolumeScalesTheOutputAndMuteSilencesIt) {
    AudioSource* src = MakeSource(w, Sine(440, 3));
    src->SetLoop(true);
    src->Play();
    Render(2048);  // let the start ramp pass
    double full = Rms(Render(kRate / 4));
    EXPECT_GT(full, 0.05);
    src->SetVolume(0.5f);
    Render(2048);
    // Measured relative to the full level, so the device's own overall gain does not matter.
    EXPECT_NEAR(Rms(Render(kRate / 4)) / full, 0.5, 0.02);
    src->SetMute(true);
    Render(2048);
    EXPECT_LT(Rms(Render(kRate / 4)), 1e-4);
    EXPECT_TRUE(src->isPlaying());
    src->SetMute(false);
    Render(2048);
    // The level returns to half, not to full: muting leaves the set volume as it was.
    EXPECT_NEAR(Rms(Render(kRate / 4)) / full, 0.5, 0.02);
    src->Stop();
    Render(2048);
    // The clip loops, so this silence comes from Stop and not from the end of the clip.
    EXPECT_LT(Rms(Render(kRate / 4)), 1e-4);
}

TEST_F(AudioHeard, PitchChangesTheFrequency) {
    AudioSource* src = MakeSource(w, Sine(440, 3));
    src->Play();
    EXPECT_NEAR(Hz(Render(kRate / 2)), 440, 4);
    src->SetPitch(0.7f);
    // Lets the change settle before measuring; 440 Hz times 0.7 is 308 Hz.
    Render(1024);
    EXPECT_NEAR(Hz(Render(kRate / 2)), 308, 4);
}

TEST_F(AudioHeard, OneShotsMixOverTheClipAtTheirOwnScale) {
    AudioSource* src = MakeSource(w, Sine(440, 3));
    src->Play();
    Render(2048);
    double alone = Rms(Render(kRate / 8));
    src->PlayOneShot(Sine(440 * 3, 1), 1);
    Render(512);
    double both = Rms(Render(kRate / 8));
    EXPECT_NEAR(both / alone, std::sqrt(2.0), 0.05);  // two uncorrelated tones of equal level
    src->Stop();
    Render(512);
    // Only about 0.27 s of the 1 s shot has been rendered by now, so it is still sounding. Alone
    // it is about as loud as the clip was, and half of that is a wide margin.
    EXPECT_GT(Rms(Render(kRate / 8)), 0.5 * alone);  // the shot plays on by itself
}

TEST_F(AudioHeard, ShutdownWithLiveSourcesIsSafe) {
    AudioSource* src = MakeSource(w, Sine(440, 3));
    src->Play();
    Audio::Shutdown();
    src->SetVolume(0.8f);  // its voice is gone; nothing reaches the closed device
    src->Stop();
    // Reopened within the test, which also leaves a running device for TearDown to close.
    ASSERT_TRUE(Audio::InitLoopback(kRate));
    src->Play();  // a new voice on the new device
    Render(2048);
    EXPECT_GT(Rms(Render(kRate / 8)), 0.01);
}

}  // namespace
}  // namespace loo::test
