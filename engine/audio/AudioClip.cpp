/*
 * Turns asset paths into decoded 16-bit clips, and clips into device buffers when something plays
 * them. Load looks in a process-wide cache, then searches the roots in order, decodes the file
 * with libsndfile and caches the result. Samples stay with the clip, so after the device is closed
 * and reopened Buffer can upload them again; the stored epoch tells it when that is due.
 */
#include "engine/audio/AudioClip.h"
#include "engine/core/AssetPaths.h"

#include <AL/al.h>
#include <sndfile.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace loo {

namespace {

struct Cache {
    std::vector<std::string> added;
    std::map<std::string, std::shared_ptr<AudioClip>> clips;
    std::set<std::string> missing;  // logged once
};

// Never destroyed: clips must not outlive the device's teardown at exit.
Cache& C() {
    static Cache* c = new Cache;
    return *c;
}

// Relative, without "..": data may not name files outside the asset roots.
bool IsAssetPath(const std::string& p) {
    if (p.empty() || p[0] == '/' || p.find('\\') != std::string::npos) return false;
    // Compares whole path components: "Sound/../x" is refused, while a name such as "a..b" passes.
    for (auto& part : fs::path(p))
        if (part == "..") return false;
    return true;
}

std::shared_ptr<AudioClip> Decode(const std::string& path, const std::string& file) {
    SF_INFO info{};
    SNDFILE* f = sf_open(file.c_str(), SFM_READ, &info);
    if (!f) {
        Log::Error("audio: cannot read {}: {}", file, sf_strerror(nullptr));
        return nullptr;
    }
    // The product is computed as sf_count_t, so a high sample rate cannot overflow int. At 44100
    // Hz the limit is 26,460,000 frames; exactly ten minutes still passes. This also bounds the
    // allocation below.
    if (info.channels < 1 || info.channels > 2 || info.frames <= 0 || info.samplerate <= 0 ||
        info.frames > sf_count_t(info.samplerate) * 600) {
        Log::Error("audio: {} is not a mono or stereo clip under ten minutes", file);
        sf_close(f);
        return nullptr;
    }
    std::vector<int16_t> samples(size_t(info.frames) * size_t(info.channels));
    sf_count_t got = sf_readf_short(f, samples.data(), info.frames);
    sf_close(f);
    // The decoder may deliver fewer frames than the header promised. Without this cut the
    // zero-filled rest would play as silence and lengthen the clip.
    samples.resize(size_t(got) * size_t(info.channels));
    return AudioClip::FromSamples(path, std::move(samples), info.samplerate, info.channels);
}

}  // namespace

std::vector<std::string> AudioClip::AssetRoots() {
    std::vector<std::string> roots = C().added;
    roots.push_back(AssetPaths::Assets());
    for (auto& g : AssetPaths::Generated()) roots.push_back(g);
    return roots;
}

void AudioClip::AddAssetRoot(const std::string& dir) {
    auto& a = C().added;
    if (std::find(a.begin(), a.end(), dir) == a.end()) a.push_back(dir);
    // A path that failed before may exist under the new root, so it may be reported afresh. Clips
    // already cached stay as they are, even if the new root has a file of the same name.
    C().missing.clear();
}

std::string AudioClip::FindFile(const std::string& path) {
    if (!IsAssetPath(path)) return {};
    std::error_code ec;
    // Root order outranks extension order: a .flac in an earlier root wins over a .wav in a later
    // one.
    for (auto& root : AssetRoots())
        for (const char* ext : {".wav", ".ogg", ".flac"}) {
            fs::path p = fs::path(root) / (path + ext);
            if (fs::is_regular_file(p, ec)) return p.string();
        }
    return {};
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    auto& c = C();
    if (auto it = c.clips.find(path); it != c.clips.end()) return it->second;
    std::string file = FindFile(path);
    if (file.empty()) {
        if (c.missing.insert(path).second) Log::Warn("audio: no sound \"{}\"", path);
        return nullptr;
    }
    auto clip = Decode(path, file);
    if (clip) c.clips[path] = clip;
    return clip;
}

// Drops only the cache's own references. A clip still held elsewhere lives on, and the next Load
// of its path creates a separate one.
void AudioClip::ClearCache() {
    C().clips.clear();
    C().missing.clear();
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<int16_t> samples,
                                                  int frequency, int channels) {
    std::shared_ptr<AudioClip> clip(new AudioClip);
    clip->m_name = std::move(name);
    // At least 1, because length() divides by it.
    clip->m_frequency = std::max(1, frequency);
    clip->m_channels = channels == 2 ? 2 : 1;
    clip->m_samples = std::move(samples);
    // frames() divides by m_channels, so the channel count must be set first. Five stereo samples
    // give 2 frames and are cut to 4.
    clip->m_samples.resize(clip->frames() * size_t(clip->m_channels));  // whole frames only
    return clip;
}

AudioClip::~AudioClip() {
    audio_detail::DeleteBuffer(m_buffer, m_epoch);
}

unsigned AudioClip::Buffer() {
    if (!Audio::SoundOn() || m_samples.empty()) return 0;
    // A nonzero id counts only under the epoch it was made in; after a reopen the samples are
    // uploaded to a new buffer.
    if (m_buffer && m_epoch == audio_detail::Epoch()) return m_buffer;
    m_buffer = audio_detail::GenBuffer();
    m_epoch = audio_detail::Epoch();
    if (!m_buffer) return 0;
    alBufferData(m_buffer, m_channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, m_samples.data(),
                 ALsizei(m_samples.size() * sizeof(int16_t)), m_frequency);
    return m_buffer;
}

}  // namespace loo
