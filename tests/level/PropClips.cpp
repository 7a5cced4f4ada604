/*
 * Writes silent WAV files into a temporary folder and adds it to the audio asset path, once per
 * process however often AddPropClips is called.
 */
#include "tests/level/PropClips.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/AudioClip.h"
#include "tests/support/TestWorld.h"

namespace fs = std::filesystem;

namespace loo::test {

void WriteSilentWav(const fs::path& file) {
    std::ofstream o(file, std::ios::binary);
    auto put = [&](uint32_t v, int bytes) {
        // Lowest byte first, as RIFF requires: put(8000, 2) writes 0x40, then 0x1F.
        for (int i = 0; i < bytes; ++i) o.put(char((v >> (8 * i)) & 0xFF));
    };
    const uint32_t rate = 8000, frames = 8000;  // one second
    o.write("RIFF", 4);
    // The size of what follows: 36 bytes of headers plus 8000 samples of 2 bytes, 16036.
    put(36 + frames * 2, 4);
    o.write("WAVEfmt ", 8);
    put(16, 4), put(1, 2), put(1, 2), put(rate, 4), put(rate * 2, 4), put(2, 2), put(16, 2);
    o.write("data", 4);
    put(frames * 2, 4);
    for (uint32_t i = 0; i < frames; ++i) put(0, 2);
}

void AddPropClips() {
    static TempDir dir;
    static const bool added = [] {
        fs::path p = dir.path() / "Sound";
        fs::create_directories(p);
        for (const char* name : {"balloon", "button", "Error", "OpenDoor"})
            WriteSilentWav(p / (std::string(name) + ".wav"));
        AudioClip::AddAssetRoot(dir.path().string());
        return true;
    }();
    (void)added;
}

}  // namespace loo::test
