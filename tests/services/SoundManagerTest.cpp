/*
 * Tests SoundManager, which plays music on one channel and effects on ten others, and
 * AudioSourceHandler, which gives a single source a random pitch and volume. The Sound fixture
 * uses loopback audio and two generated clips, one of 1 second and one of 0.1 seconds, and time
 * passes only through RunFrames. The on and off switches live in the save store as 1 for on and 2
 * for muted, so they carry over to the manager made after a Restart.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "services/AudioSourceHandler.h"
#include "services/SoundManager.h"
#include "tests/services/ServicesFixture.h"

namespace loo::test {
namespace {

struct Sound : ServicesTest {
    Sound() {
        Audio::InitLoopback();
        WriteClip("TestLong", 1.0f);
        WriteClip("TestShort", 0.1f);
    }
    // This runs before the base destructor, so audio shuts down while the world and its sources
    // still exist.
    ~Sound() override { Audio::Shutdown(); }
    // The manager as the game meets it: made on first use, started by the next frame.
    SoundManager* Manager() {
        SoundManager* m = SoundManager::Instance();
        RunFrames(world(), 1);
        return m;
    }
};

TEST_F(Sound, AFirstStartTurnsBothOnAndStoresIt) {
    SoundManager* m = Manager();
    EXPECT_TRUE(m->SoundOpen());
    EXPECT_TRUE(m->MusicOpen());
    // The default of 0 makes a value that was never written fail the check.
    EXPECT_EQ(store().GetInt("SoundPelo", 0), 1);
    EXPECT_EQ(store().GetInt("MusicKey", 0), 1);
    EXPECT_EQ(m->audioChannels.size(), 10u);
    // Ten effect channels and the music channel, all on the manager's own object.
    EXPECT_EQ(m->gameObject()->GetComponents<AudioSource>().size(), 11u);
    EXPECT_EQ(world().SceneOf(m->gameObject()), kPersistentScene);
}

TEST_F(Sound, SwitchesAreStoredAndObeyedOnTheNextStart) {
    SoundManager* m = Manager();
    m->StopMusic();
    m->StopSound();
    EXPECT_EQ(store().GetInt("SoundPelo"), 2);
    EXPECT_EQ(store().GetInt("MusicKey"), 2);
    Restart();

    // Restart destroyed the old world together with its manager, so the pointer has to be fetched
    // again.
    m = Manager();
    EXPECT_FALSE(m->SoundOpen());
    EXPECT_FALSE(m->MusicOpen());
    m->PlayMusic("TestLong", true, 0.2f);
    EXPECT_TRUE(m->musicChannel->isPlaying());  // it plays, silently
    EXPECT_TRUE(m->musicChannel->mute());
    EXPECT_FLOAT_EQ(m->musicChannel->volume(), 0.2f);
    AudioSource* effect = m->PlayAudio("TestShort", false, 1);
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_TRUE(effect->mute());

    // Resuming unmutes what is already playing. Neither the music nor the effect has to be started
    // again.
    m->ResumeMusic();
    m->ResumeSound();
    EXPECT_FALSE(m->musicChannel->mute());
    EXPECT_FALSE(effect->mute());
    EXPECT_EQ(store().GetInt("SoundPelo"), 1);
    EXPECT_EQ(store().GetInt("MusicKey"), 1);
}

TEST_F(Sound, AStoredValueOtherThanOnOrMutedIsIgnored) {
    store().SetInt("SoundPelo", 7);
    store().SetInt("MusicKey", 0);
    SoundManager* m = Manager();
    // Neither 7 nor 0 is a known state, so both switches stay on, and the stored numbers are not
    // corrected.
    EXPECT_TRUE(m->SoundOpen());
    EXPECT_TRUE(m->MusicOpen());
    EXPECT_EQ(store().GetInt("SoundPelo"), 7);
    EXPECT_EQ(store().GetInt("MusicKey"), 0);
}

TEST_F(Sound, TheEleventhSoundAtOnceIsDropped) {
    SoundManager* m = Manager();
    // A set drops repeated pointers, so a size of 10 proves that no channel was handed out twice.
    std::set<AudioSource*> used;
    for (int i = 0; i < 10; ++i) used.insert(m->PlayAudio("TestLong", false, 1));
    EXPECT_EQ(used.size(), 10u);
    EXPECT_EQ(used.count(nullptr), 0u);
    LogCapture log;
    // With all ten channels busy the result is null, so a caller must check it before use.
    EXPECT_EQ(m->PlayAudio("TestShort", false, 1), nullptr);
    EXPECT_TRUE(log.Contains("null == audio source"));
    RunFrames(world(), 31);  // the long sounds end
    EXPECT_NE(m->PlayAudio("TestShort", false, 1), nullptr);
}

TEST_F(Sound, MutingKeepsAPlayingEffectOnItsChannelUntilItEnds) {
    SoundManager* m = Manager();
    AudioSource* longOne = m->PlayAudio("TestLong", false, 1);
    ASSERT_NE(longOne, nullptr);
    m->StopSound();
    RunFrames(world(), 15);
    EXPECT_TRUE(longOne->mute());
    EXPECT_TRUE(longOne->isPlaying());
    // Being muted does not make a channel free. Reusing it here would cut off an effect that may
    // be unmuted before it ends.
    EXPECT_NE(m->FindAudioChannel(), longOne);
    // That makes 31 frames in total, enough for the one-second clip to end and its channel to be
    // free again.
    RunFrames(world(), 16);
    EXPECT_FALSE(longOne->isPlaying());
    EXPECT_EQ(m->FindAudioChannel(), longOne);
}

TEST_F(Sound, ALoopingEffectHoldsItsChannel) {
    SoundManager* m = Manager();
    AudioSource* loop = m->PlayAudio("TestShort", true, 0.5f);
    // Without looping, the 0.1-second clip would have ended long before 30 frames.
    RunFrames(world(), 30);
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_NE(m->FindAudioChannel(), loop);
}

TEST_F(Sound, AMissingClipIsLoggedAndPlaysNothing) {
    SoundManager* m = Manager();
    LogCapture log;
    AudioSource* channel = m->PlayAudio("NoSuchClip", false, 1);
    // A missing clip still gives a channel, unlike the case where all are busy. The channel has no
    // clip and stays free for the next sound.
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->clip(), nullptr);
    EXPECT_FALSE(channel->isPlaying());
    EXPECT_EQ(m->FindAudioChannel(), channel);
    EXPECT_TRUE(log.Contains("Sound/NoSuchClip"));
    m->PlayMusic("NoSuchMusic", true, 1);
    EXPECT_FALSE(m->musicChannel->isPlaying());
    // Paths out of the sound folder are refused, not opened.
    EXPECT_EQ(m->PlayAudio("../../etc/passwd", false, 1)->clip(), nullptr);
}

TEST_F(Sound, PitchAndClipOperations) {
    SoundManager* m = Manager();
    AudioSource* playing = m->PlayAudio("TestLong", false, 1);
    AudioSource* ended = m->PlayAudio("TestShort", false, 1);
    // Five frames are enough for the short clip to end while the long one still plays, which gives
    // one channel of each kind.
    RunFrames(world(), 5);
    m->ChangePitch();
    EXPECT_FLOAT_EQ(playing->pitch(), 0.7f);
    EXPECT_FLOAT_EQ(ended->pitch(), 1.0f);  // only playing channels
    m->ResumePitch();
    EXPECT_FLOAT_EQ(playing->pitch(), 1.0f);
    m->ClearAllAudioClip();
    // The clip is taken from the long sound's channel too, although that sound had not finished.
    for (auto& c : m->audioChannels) EXPECT_EQ(c->clip(), nullptr);
}

TEST_F(Sound, WorksWithNoSoundDevice) {
    Restart();
    // The fixture has already started loopback audio, so that is shut down before audio is started
    // again with the device disabled.
    Audio::Shutdown();
    AudioOptions off;
    off.disabled = true;
    Audio::Init(off);
    SoundManager* m = Manager();
    AudioSource* s = m->PlayAudio("TestShort", false, 1);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isPlaying());
    // Playback must still end by itself without a device, or the channels would fill up for good.
    // Four frames cover the 0.1-second clip.
    RunFrames(world(), 4);
    EXPECT_FALSE(s->isPlaying());
}

struct Handler : Sound {
    // The object stays detached until the ranges are set, because the random values are picked
    // when it is enabled.
    AudioSourceHandler* MakeHandler(float pitchMin, float pitchMax, bool playOnStart) {
        GameObject* go = world().CreateDetached("Bird");
        auto* src = go->AddComponent<AudioSource>();
        // The source takes the full asset path. SoundManager takes the bare name and adds the
        // Sound folder itself.
        src->SetClipAsset({"Sound/TestLong"});
        auto* h = go->AddComponent<AudioSourceHandler>();
        h->m_RandomPitchMin = pitchMin;
        h->m_RandomPitchMax = pitchMax;
        h->m_RandomVolumeMin = 0.5f;
        h->m_RandomVolumeMax = 0.8f;
        h->m_PlayOnStart = playOnStart;
        world().Adopt(go);
        return h;
    }
};

TEST_F(Handler, EachEnablePicksAPitchInItsRange) {
    // A fixed seed keeps the draws, and so the count below, the same from run to run.
    Random::Seed(7);
    AudioSourceHandler* h = MakeHandler(0.9f, 1.1f, true);
    std::set<float> seen;
    for (int i = 0; i < 50; ++i) {
        AudioSource* s = h->Source();
        EXPECT_TRUE(s->isPlaying());
        EXPECT_GE(s->pitch(), 0.9f);
        EXPECT_LE(s->pitch(), 1.1f);
        EXPECT_GE(s->volume(), 0.5f);
        EXPECT_LE(s->volume(), 0.8f);
        seen.insert(s->pitch());
        // Switching off and on starts the next draw, which the following pass checks.
        h->gameObject()->SetActive(false);
        h->gameObject()->SetActive(true);
    }
    // Leaves room for a few equal draws among the 50, but fails if the pitch is picked only once.
    EXPECT_GT(seen.size(), 40u);
    EXPECT_FLOAT_EQ(MakeHandler(1.2f, 1.2f, true)->Source()->pitch(), 1.2f);  // both ends are in range
}

TEST_F(Handler, TheSameSeedGivesTheSamePitches) {
    auto run = [&] {
        // Seeded right before the object is made, because the draw happens while it is being
        // adopted.
        Random::Seed(42);
        return MakeHandler(0.5f, 2.0f, true)->Source()->pitch();
    };
    EXPECT_EQ(run(), run());
}

TEST_F(Handler, WithoutPlayOnStartAnEnableStopsTheSource) {
    AudioSourceHandler* h = MakeHandler(1, 1, false);
    AudioSource* s = h->Source();
    EXPECT_FALSE(s->playOnAwake());
    // Started by hand, so that there is a playing source for the switch off and on to silence.
    s->Play();
    h->gameObject()->SetActive(false);
    h->gameObject()->SetActive(true);
    EXPECT_FALSE(s->isPlaying());
    h->Play();
    EXPECT_TRUE(s->isPlaying());
    SoundManager* m = Manager();
    m->StopSound();
    EXPECT_FALSE(s->mute());  // the manager's switch does not reach it
}

}  // namespace
}  // namespace loo::test
