/*
 * Plays effects on a pool of channels and music on a channel of its own, all components of this
 * object. Awake makes the channels and Start then applies the stored switches to them, so that
 * order matters. The switches mute instead of stopping: a clip runs on silently and is heard again
 * from wherever it has got to. The player's volume is set as a group volume, apart from the volume
 * given with each sound.
 */
#include "services/SoundManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/app/DesktopSettings.h"
#include "engine/save/Prefs.h"

namespace loo {

void SoundManager::Bind(TypeBuilder<SoundManager>& b) {
    b.field("audioChannelCount", &SoundManager::audioChannelCount)
        .state("audioChannels", &SoundManager::audioChannels)
        .state("musicChannel", &SoundManager::musicChannel)
        .state("soundOpen", &SoundManager::soundOpen)
        .state("musicOpen", &SoundManager::musicOpen)
        .op("StopSound", &SoundManager::StopSound)
        .op("ResumeSound", &SoundManager::ResumeSound)
        .op("StopMusic", &SoundManager::StopMusic)
        .op("ResumeMusic", &SoundManager::ResumeMusic)
        .op("ChangePitch", &SoundManager::ChangePitch)
        .op("ResumePitch", &SoundManager::ResumePitch)
        .op("ClearAllAudioClip", &SoundManager::ClearAllAudioClip);
}

LOO_REGISTER(SoundManager)

namespace {

AudioSource* MakeChannel(GameObject* go) {
    auto* s = go->AddComponent<AudioSource>();
    s->SetPlayOnAwake(false);  // channels play only when asked
    return s;
}

}  // namespace

void SoundManager::Awake() {
    // The channels sit on this object, so they outlive a scene change along with it.
    world().DontDestroyOnLoad(gameObject());
    // Made once: playing a sound never adds a channel.
    audioChannels.clear();
    // A count of 0 leaves the pool empty, and every PlayAudio call then returns null.
    for (int i = 0; i < audioChannelCount; ++i) audioChannels.push_back(MakeChannel(gameObject()));
    musicChannel = MakeChannel(gameObject());
    ApplyVolumes();
}

// Reads the settings afresh, so call it again after they change. It needs the channels, hence its
// place at the end of Awake.
void SoundManager::ApplyVolumes() {
    const DesktopSettings& d = DesktopSettings::Current();
    for (auto& c : audioChannels)
        if (AudioSource* s = c.Get()) s->SetGroupVolume(d.effectsVolume);
    if (AudioSource* m = musicChannel.Get()) m->SetGroupVolume(d.musicVolume);
}

void SoundManager::Start() {
    SaveStore& prefs = Prefs();
    // A missing key counts as on. The Resume and Stop calls below write the same value back; an
    // unknown value is left in the store.
    int sound = prefs.GetInt(kKeySound, SOUND_OPEN);
    if (sound == SOUND_OPEN)
        ResumeSound();
    else if (sound == SOUND_MUTE)
        StopSound();
    else
        Log::Warn("sound: stored {} = {} is neither on nor muted; effects stay on", kKeySound, sound);
    int music = prefs.GetInt(kKeyMusic, SOUND_OPEN);
    if (music == SOUND_OPEN)
        ResumeMusic();
    else if (music == SOUND_MUTE)
        StopMusic();
    else
        Log::Warn("sound: stored {} = {} is neither on nor muted; music stays on", kKeyMusic, music);
}

AudioSource* SoundManager::FindAudioChannel() const {
    for (auto& c : audioChannels)
        if (AudioSource* s = c.Get(); s && !s->isPlaying()) return s;
    return nullptr;
}

// The returned channel lets the caller control the sound, a looping one above all. Once the clip
// ends the channel is free and a later call may reuse it, so the pointer stands for this sound
// only while it plays.
AudioSource* SoundManager::PlayAudio(const std::string& path, bool loop, float vol) {
    AudioSource* channel = FindAudioChannel();
    if (!channel) {
        Log::Error("null == audio source");
        return nullptr;
    }
    // A missing clip is logged by the loader; the channel then plays nothing.
    channel->SetClip(AudioClip::Load(kSoundFolder + path));
    channel->SetLoop(loop);
    channel->SetVolume(vol);
    channel->Play();
    return channel;
}

// Leaves the mute switch alone, so music started while muted runs silently until ResumeMusic.
void SoundManager::PlayMusic(const std::string& path, bool loop, float vol) {
    AudioSource* music = musicChannel.Get();
    if (!music) return;
    music->SetClip(AudioClip::Load(kSoundFolder + path));
    music->SetLoop(loop);
    music->SetVolume(vol);
    music->Play();
}

// Covers idle channels too, so an effect started while the switch is off is silent as well.
void SoundManager::SetEffectsMuted(bool muted) {
    for (auto& c : audioChannels)
        if (AudioSource* s = c.Get()) s->SetMute(muted);
}

void SoundManager::StopSound() {
    SetEffectsMuted(true);
    soundOpen = false;
    Prefs().SetInt(kKeySound, SOUND_MUTE);
}

void SoundManager::ResumeSound() {
    SetEffectsMuted(false);
    Prefs().SetInt(kKeySound, SOUND_OPEN);
    soundOpen = true;
}

void SoundManager::StopMusic() {
    if (AudioSource* m = musicChannel.Get()) m->SetMute(true);
    musicOpen = false;
    Prefs().SetInt(kKeyMusic, SOUND_MUTE);
}

void SoundManager::ResumeMusic() {
    if (AudioSource* m = musicChannel.Get()) m->SetMute(false);
    musicOpen = true;
    Prefs().SetInt(kKeyMusic, SOUND_OPEN);
}

// Idle channels and the music keep their pitch.
void SoundManager::ChangePitch() {
    for (auto& c : audioChannels)
        if (AudioSource* s = c.Get(); s && s->isPlaying()) s->SetPitch(0.7f);
}

// Idle channels are included, because one slowed earlier may have finished its clip and still hold
// 0.7.
void SoundManager::ResumePitch() {
    for (auto& c : audioChannels)
        if (AudioSource* s = c.Get()) s->SetPitch(1);
}

// Takes the clip from playing and idle effect channels alike; the music keeps its own.
void SoundManager::ClearAllAudioClip() {
    for (auto& c : audioChannels)
        if (AudioSource* s = c.Get()) s->SetClip(nullptr);
}

}  // namespace loo
