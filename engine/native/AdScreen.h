#pragma once
// The house ad on screen: drawn over everything (the game's GUI included) while
// the stand-in network shows an ad, with a countdown, a progress bar and a close
// button; presses on it become the player's actions.
#include "engine/native/AdNetwork.h"
#include "engine/render/RenderContext.h"

namespace loo {

class World;
class Renderer;

class AdScreen {
public:
    static constexpr int kOverlayOrder = 1 << 20;  // above the GUI and every other overlay

    // Where things are on a screen of `size` pixels (y down).
    struct Layout {
        RectF card;
        RectF close;
        RectF progress;
    };
    static Layout LayoutFor(Vec2 size);
    static void Draw(RenderContext& ctx, const AdNetwork::Screen& s, double time);

    // Each frame, from the native hook: a press on the close button closes the ad,
    // a press anywhere else clicks it; the drawing joins the world's renderer.
    // `draw` is copied only when the renderer changes: a steady frame makes no copy.
    void Update(World& world, AdNetwork& ads, const std::function<void(RenderContext&)>& draw);

private:
    Renderer* m_renderer = nullptr;  // checked against Renderer::For each frame
    int m_overlay = 0;
};

}  // namespace loo
