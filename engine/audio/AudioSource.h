#pragma once
// A sound player on a game object: one clip, loop, volume, pitch, mute.
// Whether it is playing follows the frames' unscaled time, not the device, so a
// headless run at a fixed frame time sees every sound end on the same frame.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Bind.h"

namespace loo {

class AudioSource : public Behaviour {
    LOO_COMPONENT(AudioSource, Behaviour)
public:
    static void Bind(TypeBuilder<AudioSource>& b);

    const std::shared_ptr<AudioClip>& clip() const { return m_clip; }
    void SetClip(std::shared_ptr<AudioClip> clip);  // stops the current sound
    AssetRef<AudioClipAsset> clipAsset() const;
    void SetClipAsset(AssetRef<AudioClipAsset> a);  // loads it; a missing clip leaves none

    bool loop() const { return m_loop; }
    void SetLoop(bool on);
    float volume() const { return m_volume; }
    void SetVolume(float v);  // 0..1
    float pitch() const { return m_pitch; }
    void SetPitch(float p);  // 0.01..3; it also sets how fast the sound runs
    bool mute() const { return m_mute; }
    void SetMute(bool on);  // a muted source keeps playing, silently
    // The player's volume for this kind of sound (music, effects), 0..1, on top of volume().
    float groupVolume() const { return m_group; }
    void SetGroupVolume(float v);
    bool playOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool on) { m_playOnAwake = on; }

    // From the start. Without a clip nothing plays.
    void Play();
    void Stop();
    // Plays a clip over whatever plays, at volume × scale; it does not count as playing.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
    bool isPlaying() const { return m_playing; }
    float time() const { return m_time; }  // seconds into the clip

    ~AudioSource() override { ReleaseVoices(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void ApplyGain();
    void ApplyPitch();
    float Gain(float scale = 1) const { return m_mute ? 0.0f : m_volume * m_group * scale; }
    void ReleaseVoices();

    std::shared_ptr<AudioClip> m_clip;
    bool m_loop = false;
    float m_volume = 1;
    float m_pitch = 1;
    bool m_mute = false;
    float m_group = 1;
    bool m_playOnAwake = true;

    bool m_playing = false;
    float m_time = 0;
    unsigned m_voice = 0;  // the device source; 0 with sound off
    unsigned m_voiceEpoch = 0;
    struct Shot {
        std::shared_ptr<AudioClip> clip;
        unsigned voice;
        unsigned epoch;
        float scale;
        float left;  // seconds
    };
    std::vector<Shot> m_shots;
};

}  // namespace loo
