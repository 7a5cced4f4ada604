/*
 * Plays and stops the audio source on its own object, drawing a new pitch and volume for each
 * play. Enabling the component either plays or stops the source, depending on m_PlayOnStart.
 * Without a source, Play and Stop do nothing.
 */
#include "services/AudioSourceHandler.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace loo {

void AudioSourceHandler::Bind(TypeBuilder<AudioSourceHandler>& b) {
    b.field("m_PlayOnStart", &AudioSourceHandler::m_PlayOnStart)
        .field("m_RandomPitchMin", &AudioSourceHandler::m_RandomPitchMin)
        .field("m_RandomPitchMax", &AudioSourceHandler::m_RandomPitchMax)
        .field("m_RandomVolumeMin", &AudioSourceHandler::m_RandomVolumeMin)
        .field("m_RandomVolumeMax", &AudioSourceHandler::m_RandomVolumeMax)
        .state("m_Source", &AudioSourceHandler::m_Source)
        .op("Play", &AudioSourceHandler::Play)
        .op("Stop", &AudioSourceHandler::Stop);
}

LOO_REGISTER(AudioSourceHandler)

AudioSource* AudioSourceHandler::Source() {
    // Looked up again while the reference is empty, so a source added later is still found.
    if (!m_Source) m_Source = GetComponent<AudioSource>();
    return m_Source.Get();
}

void AudioSourceHandler::OnEnable() {
    AudioSource* s = Source();
    if (!s) {
        Log::Warn("sound: {} has no audio source to play", name());
        return;
    }
    // Otherwise the source could start by itself, before a pitch and volume were drawn.
    s->SetPlayOnAwake(false);  // this component decides
    if (m_PlayOnStart)
        Play();
    else
        Stop();
}

void AudioSourceHandler::Play() {
    AudioSource* s = Source();
    if (!s) return;
    // Through the game's one generator, so a replay sounds the same.
    s->SetPitch(Random::Range(m_RandomPitchMin, m_RandomPitchMax));
    // Drawn after the pitch; changing the order or number of draws would shift the values later
    // users of the generator get.
    s->SetVolume(Random::Range(m_RandomVolumeMin, m_RandomVolumeMax));
    s->Play();
}

void AudioSourceHandler::Stop() {
    if (AudioSource* s = Source()) s->Stop();
}

}  // namespace loo
