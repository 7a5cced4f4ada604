#pragma once
// The sound device. With no device (CI, servers, headless runs) the game runs
// silently: sources keep their state and timing, nothing is heard, and one log
// line says so.
#include <string>

namespace loo {

struct AudioOptions {
    bool headless = false;   // use OpenAL's silent "null" output unless told otherwise
    bool disabled = false;   // --nosound: never open a device
    std::string deviceName;  // empty: the system default
};

class Audio {
public:
    // Opens the device. Called by the app at start; the first Play opens the
    // default device if nobody did. True when sound is on.
    static bool Init(const AudioOptions& options = {});
    // Tests: a device that renders only when asked, with no backend and no real time.
    static bool InitLoopback(int frequency = 44100);
    // Renders `frames` stereo float frames from the loopback device (zeros without one).
    static void RenderLoopback(float* stereo, int frames);
    // Closes the device; every source and buffer is released first.
    static void Shutdown();

    static bool SoundOn();
    static bool Initialised();
    static std::string DeviceName();
};

namespace audio_detail {
// Opens the default device if nothing was opened yet.
void EnsureInit();
// Bumps with every open and close: a source or buffer made under another epoch is gone.
unsigned Epoch();
unsigned GenSource();
void DeleteSource(unsigned id, unsigned epoch);
unsigned GenBuffer();
void DeleteBuffer(unsigned id, unsigned epoch);
}  // namespace audio_detail

}  // namespace loo
