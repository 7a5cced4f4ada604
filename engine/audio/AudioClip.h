#pragma once
// A sound loaded by asset path ("Sound/button" → <root>/Sound/button.wav). The
// samples stay in memory, so a clip's length is known with sound off too; the
// device buffer is made on first play.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace loo {

// The asset kind of sound references in templates.
struct AudioClipAsset {
    static constexpr const char* kind = "sound";
};

class AudioClip {
public:
    // Cached by path; nullptr (logged once per path) when missing or unreadable.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    // The file a path names, or "" (also for paths that climb out of the roots).
    static std::string FindFile(const std::string& path);
    // Roots searched after the ones added here: $LOO_ASSETS (else the source
    // tree's assets/), $LOO_GENERATED_DIR, and generated/ beside the executable,
    // where the build writes the synthesised sounds.
    static void AddAssetRoot(const std::string& dir);
    static std::vector<std::string> AssetRoots();
    static void ClearCache();

    // 16-bit PCM, interleaved when stereo.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<int16_t> samples,
                                                  int frequency, int channels = 1);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return m_name; }
    int frequency() const { return m_frequency; }
    int channels() const { return m_channels; }
    size_t frames() const { return m_samples.size() / size_t(m_channels); }
    float length() const { return float(frames()) / float(m_frequency); }
    const std::vector<int16_t>& samples() const { return m_samples; }

    // The device buffer; 0 with sound off.
    unsigned Buffer();

private:
    AudioClip() = default;
    std::string m_name;
    int m_frequency = 44100;
    int m_channels = 1;
    std::vector<int16_t> m_samples;
    unsigned m_buffer = 0;
    unsigned m_epoch = 0;
};

}  // namespace loo
