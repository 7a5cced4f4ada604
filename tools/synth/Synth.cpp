/*
 * Renders tones sample by sample into float buffers, then levels the mix and writes it as PCM.
 * Render is the generator behind both mixers: Add and AddWrapped hand it a callback that decides
 * whether samples past the end grow the buffer or wrap round. Echo, FadeEdges and Normalise then
 * rework a buffer in place, with Loudness and Peak measuring for Normalise. Samples may pass 1
 * while mixing, because nothing limits them until ToPcm16, so levelling belongs before that
 * conversion.
 */
#include "tools/synth/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace synth {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Softens the square's edges (polyBLEP), so high notes do not fizz.
double Blep(double t, double dt) {
    // Both t and dt are in cycles. The correction is -1 just after the edge and +1 just before it,
    // so a jump from -1 to 1 passes through 0 instead.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

struct Noise {
    uint32_t s;
    // An all-zero xorshift state would stay zero for good, so seed 0 becomes 1.
    explicit Noise(uint32_t seed) : s(seed ? seed : 1) {}
    float Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return float(s) / 2147483648.0f - 1.0f;
    }
};

// Interpolates by ratio, so 400 to 100 Hz is at 200 halfway. Clamping x holds the end value
// through the release.
double Slide(double from, double to, double x) {
    if (to <= 0 || from <= 0) return from;
    return from * std::pow(to / from, std::clamp(x, 0.0, 1.0));
}

template <class Mix>
void Render(const Tone& t, Mix&& mix) {
    const double total = t.length + t.release;
    const int n = int(std::ceil(total * kRate));
    double phase = 0;
    Noise noise(t.seed);
    double low = 0, band = 0;  // state-variable filter
    for (int i = 0; i < n; ++i) {
        double time = double(i) / kRate;
        double x = t.length > 0 ? time / t.length : 1;
        double f = Slide(t.freq, t.freqEnd, x);
        if (t.vibratoDepth > 0)
            f *= std::pow(2.0, t.vibratoDepth * std::sin(2 * kPi * t.vibratoHz * time) / 12.0);
        double dt = f / kRate;
        double s = 0;
        switch (t.wave) {
            // At duty 0.25 the raw pulse averages -0.5, so removing the mean gives levels of 1.5
            // and -0.5.
            case Wave::Square:
                // Less its mean, so a narrow pulse does not push the mix off centre.
                s = (phase < t.duty ? 1.0 : -1.0) + Blep(phase, dt) -
                    Blep(std::fmod(phase + 1 - t.duty, 1.0), dt) - (2.0 * t.duty - 1.0);
                break;
            case Wave::Triangle:
                s = 4 * std::abs(phase - 0.5) - 1;
                break;
            case Wave::Noise:
                s = noise.Next();
                break;
        }
        // Accumulating phase, not computing it from time, keeps the wave continuous while slides
        // and vibrato change f. The wrap keeps it within the 0..1 that the wave formulas expect.
        phase += dt;
        phase -= std::floor(phase);
        if (t.filter != Filter::None) {
            // The cap is 7350 Hz, where k reaches 2 * sin(pi / 6) = 1; a larger k would bring this
            // filter form towards instability.
            double fc = std::min(Slide(t.cutoff, t.cutoffEnd, x), kRate / 6.0);
            double k = 2 * std::sin(kPi * fc / kRate);
            double q = 1.0 - std::clamp(double(t.resonance), 0.0, 0.9);
            // The order matters: low takes the previous band, high the new low, and band the new
            // high.
            low += k * band;
            double high = s - low - q * band;
            band += k * high;
            s = t.filter == Filter::LowPass ? low : t.filter == Filter::BandPass ? band : high;
        }
        // With no attack the first branch is never taken, so nothing divides by zero. One decay
        // constant after the attack, a sustain of 0.5 gives 0.5 + 0.5 / e, about 0.68.
        double env =
            time < t.attack
                ? time / t.attack
                : (t.decay > 0 ? t.sustain + (1 - t.sustain) * std::exp(-(time - t.attack) / t.decay) : 1.0);
        if (time > t.length) env *= t.release > 0 ? std::max(0.0, 1 - (time - t.length) / t.release) : 0.0;
        mix(i, float(s * env * t.gain));
    }
}

}  // namespace

float NoteHz(const std::string& name) {
    static const int offsets[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw std::invalid_argument("bad note " + name);
    int semis = offsets[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#')
        semis += 1, ++i;
    else if (name[i] == 'b')
        semis -= 1, ++i;
    int octave = std::stoi(name.substr(i));
    // Octaves start at C and A lies 9 semitones above it, hence the -9. C#5 gives 1 + 12 - 9 = 4,
    // about 554 Hz.
    int fromA4 = semis + 12 * (octave - 4) - 9;
    return float(440.0 * std::pow(2.0, fromA4 / 12.0));
}

void Add(Buffer& out, float start, const Tone& t) {
    size_t at = size_t(std::lround(start * kRate));
    Render(t, [&](int i, float v) {
        size_t k = at + size_t(i);
        if (k >= out.size()) out.resize(k + 1, 0.0f);
        out[k] += v;
    });
}

void AddWrapped(Buffer& out, float start, const Tone& t) {
    // The buffer must already have the loop's length: it is never grown here, and an empty one
    // would make the modulo divide by zero.
    if (out.empty()) return;
    size_t at = size_t(std::lround(start * kRate));
    Render(t, [&](int i, float v) { out[(at + size_t(i)) % out.size()] += v; });
}

void Echo(Buffer& b, float delay, float feedback, int taps) {
    size_t d = size_t(std::lround(delay * kRate));
    // Taps read this untouched copy, so echoes are not echoed again. Feedback 0.5 gives gains of
    // 0.5, 0.25, 0.125.
    Buffer dry = b;
    b.resize(dry.size() + d * size_t(taps), 0.0f);
    float g = 1;
    for (int tap = 1; tap <= taps; ++tap) {
        g *= feedback;
        for (size_t i = 0; i < dry.size(); ++i) b[i + d * size_t(tap)] += dry[i] * g;
    }
}

void FadeEdges(Buffer& b, float seconds) {
    // At most half the buffer, so the two ramps never overlap.
    size_t n = std::min(b.size() / 2, size_t(seconds * kRate));
    for (size_t i = 0; i < n; ++i) {
        float g = float(i) / float(n);
        b[i] *= g;
        b[b.size() - 1 - i] *= g;
    }
}

float Loudness(const Buffer& b) {
    const size_t w = kRate / 10;
    if (b.empty()) return 0;
    if (b.size() <= w) {
        double sum = 0;
        for (float v : b) sum += double(v) * v;
        return float(std::sqrt(sum / double(w)));  // a very short sound counts as quieter
    }
    double sum = 0, best = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        // A running sum: each step adds the newest square and drops the one that left the window,
        // avoiding a full re-sum per position.
        sum += double(b[i]) * b[i];
        if (i >= w) sum -= double(b[i - w]) * b[i - w];
        if (i + 1 >= w) best = std::max(best, sum);
    }
    return float(std::sqrt(std::max(0.0, best) / double(w)));
}

float Peak(const Buffer& b) {
    float p = 0;
    for (float v : b) p = std::max(p, std::abs(v));
    return p;
}

void Normalise(Buffer& b, float loudness, float maxPeak) {
    float l = Loudness(b), p = Peak(b);
    if (l <= 0 || p <= 0) return;
    // The smaller gain wins. Loudness 0.08 with target 0.16 asks for 2, but a peak of 0.6 under a
    // limit of 0.89 allows only about 1.48.
    float g = std::min(loudness / l, maxPeak / p);
    for (float& v : b) v *= g;
}

std::vector<int16_t> ToPcm16(const Buffer& b) {
    std::vector<int16_t> out(b.size());
    for (size_t i = 0; i < b.size(); ++i)
        out[i] = int16_t(std::lround(std::clamp(b[i], -1.0f, 1.0f) * 32767.0f));
    return out;
}

bool WriteWav(const std::string& path, const std::vector<int16_t>& pcm, int rate) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    auto u32 = [&](uint32_t v) {
        unsigned char b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
        std::fwrite(b, 1, 4, f);
    };
    auto u16 = [&](uint16_t v) {
        unsigned char b[2] = {uint8_t(v), uint8_t(v >> 8)};
        std::fwrite(b, 1, 2, f);
    };
    uint32_t bytes = uint32_t(pcm.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size leaves out its own 8-byte chunk header: 4 for WAVE, 24 for the fmt chunk and 8
    // for the data header make 36.
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(uint32_t(rate));
    u32(uint32_t(rate) * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(bytes);
    for (int16_t s : pcm) u16(uint16_t(s));
    // The error flag must be read before the stream is closed. Closing comes first in the return,
    // so it happens even after a failed write, and it can itself fail while flushing.
    bool ok = std::ferror(f) == 0;
    return std::fclose(f) == 0 && ok;
}

}  // namespace synth
