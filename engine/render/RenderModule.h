#pragma once
// One call wires drawing into the app (in main, after the settings are read and
// before App::Start): the screen size the camera and canvas fit to (headless
// runs have no window to say it), the window platform for windowed runs, the
// `screenshot` driver command, and the "sprite" asset kind for the loader.
#include "engine/app/App.h"
#include "engine/render/RenderDriverCommands.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlPlatform.h"
#include "engine/render/SpriteAssetKind.h"

namespace loo {

inline void InstallRenderModule(const AppConfig& config) {
    Screen::Set(config.screen.width, config.screen.height);
    ApplyRenderSettings(config);
    RegisterSpriteAssetKind();
    App::SetPlatformFactory(&MakeSdlPlatform);
    RegisterRenderDriverCommands();
}

}  // namespace loo
