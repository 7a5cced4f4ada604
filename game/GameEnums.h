#pragma once
#include "engine/core/Codec.h"

namespace loo {

// The phase of the game. Player input moves the unit only in Game; a level ends
// once, because the level events refuse to end it again in GameOver.
enum class EGameState { None = 0, Menu = 1, Game = 2, GameOver = 3 };

// The screen that opened the pause or settings panel.
enum class EUIType { Start = 0, Level = 1, Setting = 2, Play = 3, Result = 4 };

}  // namespace loo

LOO_ENUM(loo::EGameState, {"None", 0}, {"Menu", 1}, {"Game", 2}, {"GameOver", 3})
LOO_ENUM(loo::EUIType, {"Start", 0}, {"Level", 1}, {"Setting", 2}, {"Play", 3}, {"Result", 4})
