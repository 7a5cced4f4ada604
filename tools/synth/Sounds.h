#pragma once
#include <functional>
#include <string>
#include <vector>

#include "tools/synth/Synth.h"

namespace synth {

struct Recipe {
    std::string name;  // the file is <name>.wav; the game loads it as "Sound/<name>"
    bool music;        // loops: no edge fades, tails wrap to the start
    std::function<Buffer()> make;
};

// Every sound of the game, in a fixed order.
const std::vector<Recipe>& Recipes();

// Effects and music share one loudness; the game plays music at a fifth of it.
constexpr float kLoudness = 0.16f;  // about -16 dBFS over the loudest 100 ms
constexpr float kMaxPeak = 0.89f;   // -1 dBFS

}  // namespace synth
