#pragma once
// Silent clips for the sounds the props and level scripts play, on the asset path
// for the whole test run.
namespace loo::test {

void AddPropClips();

}  // namespace loo::test
