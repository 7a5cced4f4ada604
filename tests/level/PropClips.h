#pragma once
// Silent clips for the sounds the props and level scripts play, on the asset path
// for the whole test run.
#include <filesystem>

namespace loo::test {

void AddPropClips();
// One second of silence as a 16-bit mono WAV.
void WriteSilentWav(const std::filesystem::path& file);

}  // namespace loo::test
