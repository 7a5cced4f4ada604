#pragma once
// Plays the audio source beside it with a random pitch and volume each time, on
// its own: the sound manager's switches do not reach it.
#include "engine/audio/AudioSource.h"
#include "engine/core/Bind.h"

namespace loo {

class AudioSourceHandler : public Behaviour {
    LOO_COMPONENT(AudioSourceHandler, Behaviour)
public:
    static void Bind(TypeBuilder<AudioSourceHandler>& b);

    bool m_PlayOnStart = false;  // play when enabled; otherwise stop
    float m_RandomPitchMin = 1;
    float m_RandomPitchMax = 1;
    float m_RandomVolumeMin = 1;
    float m_RandomVolumeMax = 1;
    Ref<AudioSource> m_Source;

    // The audio source on this object, found on first use.
    AudioSource* Source();

    void Play();
    void Stop();

    void OnEnable() override;
};

}  // namespace loo
