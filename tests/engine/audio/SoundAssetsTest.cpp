/*
 * Checks the sound files the game ships with: their format, length, loudness and edges, and that
 * running the synthesiser again gives the same bytes. ReadFormat looks at the raw header and
 * Measure at the decoded samples. The last two tests cover the clip loader itself: its cache, the
 * paths it refuses and the order of its asset roots. The roots and the cache are shared by the
 * whole process.
 */
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "tests/support/TestWorld.h"

// The environment handed to posix_spawn below; POSIX leaves its declaration to the program.
extern char** environ;

namespace loo::test {
namespace {

namespace fs = std::filesystem;

// The length of this list also sets how many files the synthesiser must write, so a new effect has
// to be added here.
const char* kEffects[] = {"button",  "Success",  "Failed", "Hei",  "OpenDoor", "giftshow",
                          "balloon", "PickFlag", "Error",  "Jump", "Land",     "Lose",
                          "Click2",  "Pop",      "Whoosh", "Ding", "Buzz"};

fs::path ExeDir() {
    return fs::read_symlink("/proc/self/exe").parent_path();
}

// Binary mode keeps the bytes as they are; a file that cannot be opened gives an empty string.
std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The format fields of the canonical 44-byte header.
struct WavFormat {
    int format, channels, rate, bits;
};
// Multi-byte fields are little-endian: the bytes 44 AC (hex) read as 0xAC44, which is 44100. A
// short file or a wrong tag returns all zeros, which then fails the format checks.
WavFormat ReadFormat(const std::string& b) {
    auto u16 = [&](size_t at) { return int(uint8_t(b[at])) | int(uint8_t(b[at + 1])) << 8; };
    auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    // compare returns 0 for equal text, so a nonzero result means the tag is wrong.
    if (b.size() < 44 || b.compare(0, 4, "RIFF") || b.compare(8, 8, "WAVEfmt ")) return {};
    return {u16(20), u16(22), u32(24), u16(34)};
}

struct Level {
    double peak = 0;     // of full scale
    double loudest = 0;  // RMS of the loudest 100 ms
};
// Finds the loudest 100 ms with a running sum of squares. At 44100 Hz the window is 4410 samples:
// each step adds the new square and, once the window is full, takes off the one 4410 back. A clip
// shorter than the window is still divided by the full window, so a 50 ms click measures lower
// than a long tone of the same strength. The frequency must be at least 10, or the window is
// empty.
Level Measure(const AudioClip& c) {
    const auto& s = c.samples();
    const size_t w = size_t(c.frequency() / 10);
    Level l;
    double sum = 0, best = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double v = s[i] / 32768.0;
        l.peak = std::max(l.peak, std::abs(v));
        sum += v * v;
        if (i >= w) sum -= (s[i - w] / 32768.0) * (s[i - w] / 32768.0);
        best = std::max(best, sum);
    }
    l.loudest = std::sqrt(best / double(w));
    return l;
}

TEST(SoundAssets, EveryEffectIsShortAudibleUnclippedAndAsLoudAsTheOthers) {
    for (const char* name : kEffects) {
        SCOPED_TRACE(name);
        std::string file = AudioClip::FindFile(std::string("Sound/") + name);
        ASSERT_FALSE(file.empty());
        // Read from the file itself, so these checks hold for what is on disk, whatever the loader
        // makes of it.
        WavFormat f = ReadFormat(Bytes(file));
        EXPECT_EQ(f.format, 1);
        EXPECT_EQ(f.channels, 1);
        EXPECT_EQ(f.rate, 44100);
        EXPECT_EQ(f.bits, 16);
        auto clip = AudioClip::Load(std::string("Sound/") + name);
        ASSERT_TRUE(clip);
        EXPECT_GT(clip->length(), 0.03f);
        EXPECT_LT(clip->length(), 1.2f);
        Level l = Measure(*clip);
        EXPECT_LT(l.peak, 0.95);  // headroom: no sample near full scale
        // One loudness: within about 3 dB below the common level (very short
        // clicks are held back by the peak limit), never above it.
        EXPECT_GT(l.loudest, 0.10);
        EXPECT_LT(l.loudest, 0.17);
        // Starts and ends at rest: no click at either edge.
        EXPECT_LT(std::abs(clip->samples().front()), 64);
        // 64 of 32768 is about 0.2 percent of full scale.
        EXPECT_LT(std::abs(clip->samples().back()), 64);
    }
}

TEST(SoundAssets, MusicIsALongLoopAtTheSameLevel) {
    auto bgm = AudioClip::Load("Sound/bgm1");
    ASSERT_TRUE(bgm);
    EXPECT_GE(bgm->length(), 30.0f);
    EXPECT_LE(bgm->length(), 60.0f);
    Level l = Measure(*bgm);
    EXPECT_LT(l.peak, 0.95);
    EXPECT_NEAR(l.loudest, 0.16, 0.01);
    // The last sample leads into the first: the seam of the loop is smooth.
    const auto& s = bgm->samples();
    // A step of 1500 is under 5 percent of full scale.
    EXPECT_LT(std::abs(int(s.back()) - int(s.front())), 1500);
    // Music all the way through: no silent second anywhere.
    for (size_t at = 0; at + 44100 <= s.size(); at += 44100) {
        // Only whole seconds are measured; a shorter rest at the end is left out.
        double sum = 0;
        for (size_t i = at; i < at + 44100; ++i) sum += double(s[i]) * s[i];
        EXPECT_GT(std::sqrt(sum / 44100) / 32768, 0.03) << "second " << at / 44100;
    }
}

TEST(SoundAssets, TheSynthesiserWritesTheSameBytesEveryTime) {
    TempDir out;
    std::string tool = (ExeDir() / "loo_synth").string();
    ASSERT_TRUE(fs::exists(tool)) << tool;
    std::string dir = out.path().string();
    // posix_spawn takes writable char pointers and needs a null at the end. They point into the
    // two strings, which must live until the call returns.
    char* argv[] = {tool.data(), dir.data(), nullptr};
    pid_t pid = 0;
    // Returns an error number directly, with 0 for success.
    ASSERT_EQ(posix_spawn(&pid, tool.c_str(), nullptr, nullptr, argv, environ), 0);
    int status = 0;
    // The folder may be read only once the tool has finished writing.
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    int files = 0;
    for (auto& e : fs::directory_iterator(out.path())) {
        ++files;
        // The file's name without its extension leads to the built asset of the same name.
        fs::path built = fs::path(AudioClip::FindFile("Sound/" + e.path().stem().string()));
        EXPECT_EQ(Bytes(e.path()), Bytes(built)) << e.path().filename();
    }
    // 17 effects and one piece of music make 18; without the count, an effect that was never
    // written would go unnoticed.
    EXPECT_EQ(files, int(std::size(kEffects)) + 1);
}

TEST(SoundAssets, ClipsAreCachedMissingOnesLoggedOnceAndPathsStayInside) {
    // Equal pointers: the second load returns the same clip object, not an equal copy.
    EXPECT_EQ(AudioClip::Load("Sound/button"), AudioClip::Load("Sound/button"));
    LogCapture log;
    EXPECT_EQ(AudioClip::Load("Sound/NoSuchSound"), nullptr);
    EXPECT_EQ(AudioClip::Load("Sound/NoSuchSound"), nullptr);
    int lines = 0;
    for (auto& l : log.Lines()) lines += l.find("NoSuchSound") != std::string::npos;
    EXPECT_EQ(lines, 1);
    // A path with ".." is refused even when it ends up inside the root, as "Sound/../Sound/button"
    // does.
    for (const char* bad :
         {"", "/etc/hostname", "Sound/../Sound/button", "../generated/Sound/button", "Sound\\button"})
        EXPECT_EQ(AudioClip::FindFile(bad), "") << bad;
}

TEST(SoundAssets, AnAddedRootWinsAndBrokenFilesAreRefused) {
    TempDir root;
    fs::create_directories(root.path() / "Sound");
    std::ofstream(root.path() / "Sound" / "button.wav") << "not a wave file";
    AudioClip::AddAssetRoot(root.path().string());
    // Earlier loads may have cached the real button, and Load could then return it without looking
    // at the new root.
    AudioClip::ClearCache();
    EXPECT_EQ(AudioClip::FindFile("Sound/button"), (root.path() / "Sound" / "button.wav").string());
    LogCapture log;
    // The broken file in the added root gives no clip at all; the loader does not fall back to the
    // intact one in another root.
    EXPECT_EQ(AudioClip::Load("Sound/button"), nullptr);
    EXPECT_TRUE(log.Contains("cannot read"));
}

}  // namespace
}  // namespace loo::test
