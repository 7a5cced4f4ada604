#pragma once
// The one random generator of the game. Seeded at start (--seed); every gameplay
// draw goes through it so a replay ends the same way every time.
#include <cstdint>

namespace loo {

class Random {
public:
    static void Seed(uint64_t seed);
    static uint64_t SeedValue();
    // [min, max) for ints, like the editor engines; max <= min gives min.
    static int Range(int min, int max);
    // [min, max] for floats.
    static float Range(float min, float max);
    static float Value();  // [0, 1]
    static uint64_t Next();

private:
    static uint64_t s_state;
    static uint64_t s_seed;
};

}  // namespace loo
