/*
 * Builds and tears down what a service test runs in: a world, a save store on disk and a folder of
 * assets. The asset writers create files below that folder for the code under test to load.
 * Restart imitates a new run by keeping the save file but replacing the store and the world.
 */
#include "tests/services/ServicesFixture.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/device/Device.h"
#include "engine/save/Prefs.h"
#include "engine/template/Template.h"

namespace fs = std::filesystem;

namespace loo::test {

namespace {

// Low byte first, as WAV files require: 22050 is 0x5622 and is written as 22 56.
void Put16(std::ofstream& o, uint16_t v) {
    char b[2] = {char(v & 0xFF), char(v >> 8)};
    o.write(b, 2);
}
void Put32(std::ofstream& o, uint32_t v) {
    for (int i = 0; i < 4; ++i) o.put(char((v >> (8 * i)) & 0xFF));
}

}  // namespace

ServicesTest::ServicesTest() : assets(dir / "assets") {
    fs::create_directories(assets);
    Templates::AddAssetRoot(assets);
    AudioClip::AddAssetRoot(assets);
    Device::Reset();
    m_store = std::make_unique<SaveStore>();
    m_store->Open(dir / "save.db");
    SetPrefs(m_store.get());
    m_world = std::make_unique<World>();
}

ServicesTest::~ServicesTest() {
    // The world goes first, while its objects can still reach the store. Prefs is then detached
    // before the store it points to is destroyed.
    m_world.reset();
    SetPrefs(nullptr);
    m_store.reset();
    Templates::RemoveAssetRoot(assets);
    AudioClip::ClearCache();
    Device::Reset();
}

void ServicesTest::WriteAsset(const std::string& path, const std::string& content) {
    fs::path p = fs::path(assets) / path;
    fs::create_directories(p.parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete on return.
    std::ofstream(p, std::ios::binary) << content;
}

void ServicesTest::WriteClip(const std::string& name, float seconds) {
    constexpr uint32_t kRate = 22050;
    // A length of 0.1 seconds gives 2205 samples, or 4410 bytes of data.
    std::vector<int16_t> samples(size_t(seconds * float(kRate)));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = int16_t(std::lround(3000 * std::sin(2 * M_PI * 440 * double(i) / kRate)));
    fs::path p = fs::path(assets) / "Sound" / (name + ".wav");
    fs::create_directories(p.parent_path());
    std::ofstream o(p, std::ios::binary);
    uint32_t bytes = uint32_t(samples.size() * 2);
    o.write("RIFF", 4);
    // This size leaves out the first 8 bytes of the 44-byte header.
    Put32(o, 36 + bytes);
    o.write("WAVEfmt ", 8);
    Put32(o, 16);
    Put16(o, 1);  // PCM
    Put16(o, 1);  // mono
    Put32(o, kRate);
    Put32(o, kRate * 2);
    Put16(o, 2);
    Put16(o, 16);
    o.write("data", 4);
    Put32(o, bytes);
    for (int16_t s : samples) Put16(o, uint16_t(s));
}

void ServicesTest::Restart() {
    m_world.reset();
    // Closed before the same file is opened again by the new store.
    m_store->Close();
    m_store = std::make_unique<SaveStore>();
    m_store->Open(dir / "save.db");
    SetPrefs(m_store.get());
    m_world = std::make_unique<World>();
}

}  // namespace loo::test
