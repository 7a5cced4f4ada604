/*
 * Advances one shared 64-bit state per draw and shapes the result into ints and floats, so equal
 * seeds and equal call order give equal values.
 */
#include "engine/core/Random.h"

namespace loo {

uint64_t Random::s_state = 0x9E3779B97F4A7C15ull;
uint64_t Random::s_seed = 0;

void Random::Seed(uint64_t seed) {
    s_seed = seed;
    s_state = seed ^ 0x9E3779B97F4A7C15ull;
}

uint64_t Random::SeedValue() { return s_seed; }

// splitmix64: small, fast, and the same on every platform.
uint64_t Random::Next() {
    uint64_t z = (s_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened to 64 bits first, since max - min can overflow an int.
    uint64_t span = uint64_t(int64_t(max) - int64_t(min));
    return int(int64_t(min) + int64_t(Next() % span));
}

// Keeps the top 24 bits, which a float holds exactly.
float Random::Value() { return float(Next() >> 40) / float((1ull << 24) - 1); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace loo
