#include "engine/audio/Audio.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cstdlib>
#include <cstring>
#include <set>

#include "engine/core/Log.h"

namespace loo {

namespace {
// True when a card is listed or a sound server may answer; cheap and without side effects.
bool HasSoundOutput() {
    if (std::getenv("PULSE_SERVER") || std::getenv("ALSOFT_DRIVERS")) return true;
    if (const char* rt = std::getenv("XDG_RUNTIME_DIR"))
        if (std::filesystem::exists(std::filesystem::path(rt) / "pulse" / "native")) return true;
    std::ifstream cards("/proc/asound/cards");
    std::string first;
    if (!cards || !std::getline(cards, first)) return false;
    return first.find("no soundcards") == std::string::npos;
}
}  // namespace

namespace {

struct State {
    bool initialised = false;
    bool soundOn = false;
    bool loopback = false;
    bool atexitSet = false;
    unsigned epoch = 1;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::string deviceName;
    std::set<ALuint> sources;
    std::set<ALuint> buffers;
    LPALCRENDERSAMPLESSOFT render = nullptr;
};

// Never destroyed: clips and sources may be released during static destruction.
State& S() {
    static State* s = new State;
    return *s;
}

// The one line a run without sound gets: Init runs once, and a failed open is not retried.
void SoundOff(const std::string& why) {
    S().soundOn = false;
    Log::Warn("audio: sound off ({}); the game runs silently", why);
}

bool MakeContext(const ALCint* attrs) {
    auto& s = S();
    s.context = alcCreateContext(s.device, attrs);
    if (!s.context || !alcMakeContextCurrent(s.context)) {
        if (s.context) alcDestroyContext(s.context);
        s.context = nullptr;
        alcCloseDevice(s.device);
        s.device = nullptr;
        return false;
    }
    // A 2D game: every source is heard at the listener, no distance fade.
    alDistanceModel(AL_NONE);
    return true;
}

void Opened() {
    auto& s = S();
    s.initialised = true;
    s.soundOn = true;
    ++s.epoch;
    if (!s.atexitSet) std::atexit(Audio::Shutdown);
    s.atexitSet = true;
}

}  // namespace

bool Audio::Init(const AudioOptions& options) {
    auto& s = S();
    if (s.initialised) Shutdown();
    s.initialised = true;
    if (options.disabled) {
        SoundOff("switched off");
        return false;
    }
    // OpenAL Soft settles its backend at the first alc call and does not fall
    // back by itself, so a headless run must ask for the silent one first.
    if (options.headless) setenv("ALSOFT_DRIVERS", "null", 0);
    // A machine with no sound card and no sound server: ALSA would only print its
    // own errors on the way to "no device", so go silent at once.
    if (!options.headless && !options.deviceName.size() && !HasSoundOutput()) {
        Log::Info("audio: no sound card or sound server found; the game runs silently");
        setenv("ALSOFT_DRIVERS", "null", 0);
    }
    const char* name = options.deviceName.empty() ? nullptr : options.deviceName.c_str();
    s.device = alcOpenDevice(name);
    if (!s.device) {
        SoundOff(name ? "no sound device named \"" + options.deviceName + "\""
                      : std::string("no sound device"));
        return false;
    }
    if (!MakeContext(nullptr)) {
        SoundOff("the sound device refused a context");
        return false;
    }
    const ALCchar* dn = alcGetString(s.device, ALC_DEVICE_SPECIFIER);
    s.deviceName = dn ? dn : "";
    Opened();
    Log::Info("audio: playing on \"{}\"", s.deviceName);
    return true;
}

bool Audio::InitLoopback(int frequency) {
    auto& s = S();
    if (s.initialised) Shutdown();
    s.initialised = true;
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        SoundOff("no loopback device");
        return false;
    }
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    s.render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    s.device = open && s.render ? open(nullptr) : nullptr;
    if (!s.device) {
        SoundOff("no loopback device");
        return false;
    }
    const ALCint attrs[] = {
        ALC_FREQUENCY,  frequency, ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
        ALC_FLOAT_SOFT, 0};
    if (!MakeContext(attrs)) {
        SoundOff("the loopback device refused a context");
        return false;
    }
    s.loopback = true;
    s.deviceName = "loopback";
    Opened();
    return true;
}

void Audio::RenderLoopback(float* stereo, int frames) {
    auto& s = S();
    if (!s.loopback || !s.device) {
        std::memset(stereo, 0, sizeof(float) * size_t(frames) * 2);
        return;
    }
    s.render(s.device, stereo, frames);
}

void Audio::Shutdown() {
    auto& s = S();
    if (s.context) {
        for (ALuint id : s.sources) {
            alSourceStop(id);
            alDeleteSources(1, &id);
        }
        for (ALuint id : s.buffers) alDeleteBuffers(1, &id);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(s.context);
    }
    if (s.device) alcCloseDevice(s.device);
    s.sources.clear();
    s.buffers.clear();
    s.context = nullptr;
    s.device = nullptr;
    s.render = nullptr;
    s.loopback = false;
    s.soundOn = false;
    s.initialised = false;
    s.deviceName.clear();
    ++s.epoch;
}

bool Audio::SoundOn() {
    return S().soundOn;
}
bool Audio::Initialised() {
    return S().initialised;
}
std::string Audio::DeviceName() {
    return S().deviceName;
}

namespace audio_detail {

void EnsureInit() {
    if (!S().initialised) Audio::Init();
}

unsigned Epoch() {
    return S().epoch;
}

unsigned GenSource() {
    auto& s = S();
    if (!s.soundOn) return 0;
    alGetError();
    ALuint id = 0;
    alGenSources(1, &id);
    if (alGetError() != AL_NO_ERROR) return 0;  // out of voices: that one stays silent
    alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(id, AL_POSITION, 0, 0, 0);
    s.sources.insert(id);
    return id;
}

void DeleteSource(unsigned id, unsigned epoch) {
    auto& s = S();
    if (!id || epoch != s.epoch || !s.sources.erase(id)) return;
    alSourceStop(id);
    ALuint v = id;
    alDeleteSources(1, &v);
}

unsigned GenBuffer() {
    auto& s = S();
    if (!s.soundOn) return 0;
    alGetError();
    ALuint id = 0;
    alGenBuffers(1, &id);
    if (alGetError() != AL_NO_ERROR) return 0;
    s.buffers.insert(id);
    return id;
}

void DeleteBuffer(unsigned id, unsigned epoch) {
    auto& s = S();
    if (!id || epoch != s.epoch || !s.buffers.erase(id)) return;
    ALuint v = id;
    alDeleteBuffers(1, &v);
}

}  // namespace audio_detail

}  // namespace loo
