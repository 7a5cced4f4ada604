#pragma once
// The studio's own splash: about two seconds of the unit dropping in with a
// squash, the game's name rising beside it, then a fade to white.
#include "engine/render/RenderContext.h"

namespace loo {

struct LogoSequence {
    static constexpr float kLength = 2.0f;
    // Draws the frame at `t` seconds of a sequence `length` long, full screen.
    static void Draw(RenderContext& ctx, float t, float length, Color background);
};

}  // namespace loo
