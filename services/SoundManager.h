#pragma once
// Every sound of the game: one music channel and a fixed pool of effect channels
// ("Sound/" + name clips). The music and effect switches mute the channels and
// are kept in the save store under "MusicKey" and "SoundPelo" (1 on, 2 muted).
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Bind.h"
#include "game/core/Singleton.h"

namespace loo {

class SoundManager : public Singleton<SoundManager> {
    LOO_COMPONENT(SoundManager, Behaviour)
public:
    static void Bind(TypeBuilder<SoundManager>& b);

    static constexpr int SOUND_OPEN = 1;
    static constexpr int SOUND_MUTE = 2;
    static constexpr const char* kKeySound = "SoundPelo";
    static constexpr const char* kKeyMusic = "MusicKey";
    static constexpr const char* kSoundFolder = "Sound/";

    int audioChannelCount = 10;  // effect channels made at creation
    std::vector<Ref<AudioSource>> audioChannels;
    Ref<AudioSource> musicChannel;
    bool soundOpen = true;
    bool musicOpen = true;
    bool SoundOpen() const { return soundOpen; }
    bool MusicOpen() const { return musicOpen; }

    // Replaces whatever the music channel plays.
    void PlayMusic(const std::string& path, bool loop, float vol);
    // On the first free effect channel; none (and an error line) when every one is busy.
    AudioSource* PlayAudio(const std::string& path, bool loop, float vol);
    // The first effect channel that is not playing. A muted one that plays is busy.
    AudioSource* FindAudioChannel() const;

    void StopSound();
    void ResumeSound();
    void StopMusic();
    void ResumeMusic();
    void ChangePitch();  // playing effects to 0.7
    void ResumePitch();  // every effect back to 1
    void ClearAllAudioClip();
    // The player's music and effect volumes (desktop settings) onto the channels.
    void ApplyVolumes();

    void Awake() override;
    void Start() override;

private:
    void SetEffectsMuted(bool muted);
};

}  // namespace loo
