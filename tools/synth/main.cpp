// loo_synth OUT_DIR [NAME...]: writes the game's sounds as 16-bit mono 44.1 kHz WAVs.
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "tools/synth/Sounds.h"

// Takes each chosen recipe through rendering, levelling, conversion and writing. Without names all
// recipes are chosen, and a name that matches none is passed over silently. A failed write does
// not stop the others but turns the exit code to 1.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR [NAME...]\n", argv[0]);
        return 2;
    }
    std::filesystem::path out = argv[1];
    std::set<std::string> only(argv + 2, argv + argc);
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    int failed = 0;
    for (const auto& r : synth::Recipes()) {
        if (!only.empty() && !only.count(r.name)) continue;
        synth::Buffer b = r.make();
        // Fading comes before levelling, so the gain is measured on the samples that are actually
        // written.
        if (!r.music) synth::FadeEdges(b, 0.002f);
        synth::Normalise(b, synth::kLoudness, synth::kMaxPeak);
        std::string file = (out / (r.name + ".wav")).string();
        if (!synth::WriteWav(file, synth::ToPcm16(b))) {
            std::fprintf(stderr, "loo_synth: cannot write %s\n", file.c_str());
            ++failed;
        }
    }
    return failed ? 1 : 0;
}
