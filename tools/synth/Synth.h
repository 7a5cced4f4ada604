#pragma once
// A small synthesiser for the game's sounds: square and triangle waves, noise,
// simple envelopes, pitch slides and a resonant filter. Everything is computed
// from the recipe alone, so the same build writes the same bytes every time.
#include <cstdint>
#include <string>
#include <vector>

namespace synth {

constexpr int kRate = 44100;

using Buffer = std::vector<float>;

enum class Wave { Square, Triangle, Noise };
enum class Filter { None, LowPass, BandPass, HighPass };

struct Tone {
    Wave wave = Wave::Triangle;
    float freq = 440;   // Hz at the start
    float freqEnd = 0;  // Hz at the end of `length` (0: no slide); slides are exponential
    float duty = 0.5f;  // square only
    float gain = 1;
    // Envelope: linear attack, then a fall toward `sustain` with time constant
    // `decay` (0: stays at 1), then a linear release after `length`.
    float attack = 0.005f;
    float decay = 0;
    float sustain = 1;
    float length = 0.1f;
    float release = 0.05f;
    float vibratoHz = 0;
    float vibratoDepth = 0;  // semitones
    Filter filter = Filter::None;
    float cutoff = 2000;     // Hz at the start
    float cutoffEnd = 0;     // Hz at the end (0: fixed)
    float resonance = 0.2f;  // 0..0.9
    uint32_t seed = 1;       // noise
};

float NoteHz(const std::string& name);  // "A4" = 440, "C#5", "Eb4"

// Mixes the tone into `out` from `start` seconds; grows `out` as needed.
void Add(Buffer& out, float start, const Tone& t);
// Mixes, wrapping what runs past the end to the start (seamless loops).
void AddWrapped(Buffer& out, float start, const Tone& t);
// Repeats the sound `taps` times, each `delay` later and `feedback` times as loud.
void Echo(Buffer& b, float delay, float feedback, int taps);
void FadeEdges(Buffer& b, float seconds);

// Loudness: the highest RMS over any 100 ms window (short sounds are judged by their loud part).
float Loudness(const Buffer& b);
float Peak(const Buffer& b);
// Scales to the target loudness, then down again if the peak would pass `maxPeak`.
void Normalise(Buffer& b, float loudness, float maxPeak);

std::vector<int16_t> ToPcm16(const Buffer& b);
// 16-bit mono PCM WAV. False when the file cannot be written.
bool WriteWav(const std::string& path, const std::vector<int16_t>& pcm, int rate = kRate);

}  // namespace synth
