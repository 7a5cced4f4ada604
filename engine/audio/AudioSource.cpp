/*
 * Plays a clip on an OpenAL source while keeping its own clock, so the same state changes happen
 * with or without a device. Play sets m_playing and m_time before it touches the device, and
 * Update advances them and decides when the sound ends. Setters store their value and push it to
 * the live voices; Play and PlayOneShot apply the stored values to the voices they start.
 * One-shots each get their own voice and countdown in m_shots.
 */
#include "engine/audio/AudioSource.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/World.h"

namespace loo {

namespace {
// Each use of a stored voice goes through this test or passes its epoch along. After a reopen,
// OpenAL may hand out the same number again for a different source.
bool Live(unsigned voice, unsigned epoch) {
    return voice && epoch == audio_detail::Epoch();
}
}  // namespace

void AudioSource::Bind(TypeBuilder<AudioSource>& b) {
    b.property("clip", &AudioSource::clipAsset, &AudioSource::SetClipAsset)
        .property("loop", &AudioSource::loop, &AudioSource::SetLoop)
        .property("volume", &AudioSource::volume, &AudioSource::SetVolume)
        .property("pitch", &AudioSource::pitch, &AudioSource::SetPitch)
        .property("mute", &AudioSource::mute, &AudioSource::SetMute)
        .property("playOnAwake", &AudioSource::playOnAwake, &AudioSource::SetPlayOnAwake)
        .readonly("isPlaying", &AudioSource::isPlaying)
        .readonly("time", &AudioSource::time)
        .op("Play", &AudioSource::Play)
        .op("Stop", &AudioSource::Stop);
}

LOO_REGISTER(AudioSource)

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == m_clip) return;
    Stop();
    // OpenAL will not delete a buffer that is attached to a source, and m_clip may be the clip's
    // last owner, so the buffer is detached before the assignment. Stop comes first because a
    // playing source refuses a new buffer.
    if (Live(m_voice, m_voiceEpoch)) alSourcei(m_voice, AL_BUFFER, 0);
    m_clip = std::move(clip);
}

AssetRef<AudioClipAsset> AudioSource::clipAsset() const {
    return {m_clip ? m_clip->name() : std::string()};
}

void AudioSource::SetClipAsset(AssetRef<AudioClipAsset> a) {
    SetClip(a.empty() ? nullptr : AudioClip::Load(a.path));
}

void AudioSource::SetLoop(bool on) {
    m_loop = on;
    if (Live(m_voice, m_voiceEpoch)) alSourcei(m_voice, AL_LOOPING, on ? AL_TRUE : AL_FALSE);
}

void AudioSource::SetVolume(float v) {
    // std::clamp lets NaN through, hence the separate test for finite values.
    m_volume = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
    ApplyGain();
}

void AudioSource::SetPitch(float p) {
    // The lower limit stays above zero, so the clock in Update keeps moving and a sound that does
    // not loop still ends.
    m_pitch = std::isfinite(p) ? std::clamp(p, 0.01f, 3.0f) : 1.0f;
    ApplyPitch();
}

void AudioSource::SetMute(bool on) {
    m_mute = on;
    ApplyGain();
}

void AudioSource::SetGroupVolume(float v) {
    m_group = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
    ApplyGain();
}

void AudioSource::ApplyGain() {
    if (Live(m_voice, m_voiceEpoch)) alSourcef(m_voice, AL_GAIN, Gain());
    for (auto& s : m_shots)
        if (Live(s.voice, s.epoch)) alSourcef(s.voice, AL_GAIN, Gain(s.scale));
}

void AudioSource::ApplyPitch() {
    if (Live(m_voice, m_voiceEpoch)) alSourcef(m_voice, AL_PITCH, m_pitch);
    for (auto& s : m_shots)
        if (Live(s.voice, s.epoch)) alSourcef(s.voice, AL_PITCH, m_pitch);
}

void AudioSource::Play() {
    Stop();
    if (!m_clip || m_clip->frames() == 0) return;  // nothing to play: not playing
    if (!isActiveAndEnabled()) return;             // a switched-off source stays silent
    m_playing = true;
    m_time = 0;
    // Must come before Buffer(), which returns 0 while sound is off.
    audio_detail::EnsureInit();
    unsigned buffer = m_clip->Buffer();
    if (!buffer) return;  // sound off: the timing still runs
    // The voice is kept between plays and generated again only when there is none or the device
    // has changed.
    if (!Live(m_voice, m_voiceEpoch)) {
        m_voice = audio_detail::GenSource();
        m_voiceEpoch = audio_detail::Epoch();
    }
    if (!m_voice) return;
    alSourcei(m_voice, AL_BUFFER, ALint(buffer));
    alSourcei(m_voice, AL_LOOPING, m_loop ? AL_TRUE : AL_FALSE);
    alSourcef(m_voice, AL_GAIN, Gain());
    alSourcef(m_voice, AL_PITCH, m_pitch);
    alSourcePlay(m_voice);
}

void AudioSource::Stop() {
    m_playing = false;
    m_time = 0;
    if (Live(m_voice, m_voiceEpoch)) alSourceStop(m_voice);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip || clip->frames() == 0 || !isActiveAndEnabled()) return;
    audio_detail::EnsureInit();
    // The epoch is read after EnsureInit, since opening a device changes it. The shot holds the
    // clip so that its buffer outlives the voice. With sound off the shot is still queued, with
    // voice 0, and counts down the same way.
    Shot s{clip, 0, audio_detail::Epoch(), std::clamp(volumeScale, 0.0f, 1.0f), clip->length()};
    if (unsigned buffer = clip->Buffer()) {
        s.voice = audio_detail::GenSource();
        if (s.voice) {
            alSourcei(s.voice, AL_BUFFER, ALint(buffer));
            alSourcef(s.voice, AL_GAIN, Gain(s.scale));
            alSourcef(s.voice, AL_PITCH, m_pitch);
            alSourcePlay(s.voice);
        }
    }
    m_shots.push_back(std::move(s));
}

void AudioSource::Update() {
    // Time is counted in seconds of the clip, not of the clock: at pitch 2 a 0.016 s frame
    // advances it by 0.032, so a one-second clip ends after half a second.
    float dt = world().time().unscaledDeltaTime * m_pitch;
    if (m_playing) {
        m_time += dt;
        float len = m_clip ? m_clip->length() : 0;
        if (m_loop && len > 0) {
            // Keeps the overshoot: with a 2 s clip, 2.03 becomes 0.03 rather than 0.
            m_time = std::fmod(m_time, len);
        } else if (m_time >= len) {
            Stop();
        }
    }
    for (auto& s : m_shots) s.left -= dt;
    // The predicate also releases the voice. It has to do so before the shot is erased, while the
    // clip and its buffer are still held.
    std::erase_if(m_shots, [](Shot& s) {
        if (s.left > 0) return false;
        audio_detail::DeleteSource(s.voice, s.epoch);
        return true;
    });
}

void AudioSource::OnEnable() {
    if (m_playOnAwake && m_clip) Play();
}

// Ends the one-shots for good but keeps m_voice, which the next Play reuses.
void AudioSource::OnDisable() {
    Stop();
    for (auto& s : m_shots) audio_detail::DeleteSource(s.voice, s.epoch);
    m_shots.clear();
}

void AudioSource::OnDestroy() {
    ReleaseVoices();
}

// Runs from both OnDestroy and the destructor, so it empties the list and zeroes m_voice; a second
// run then has no old id to release. Voices go before the clips, because a buffer in use cannot be
// deleted.
void AudioSource::ReleaseVoices() {
    for (auto& s : m_shots) audio_detail::DeleteSource(s.voice, s.epoch);
    m_shots.clear();
    audio_detail::DeleteSource(m_voice, m_voiceEpoch);
    m_voice = 0;
}

}  // namespace loo
