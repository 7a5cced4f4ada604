/*
 * Draws the full-screen house ad and turns presses on it into AdNetwork calls. Draw and Update
 * both take their rectangles from LayoutFor, so the close button reacts where it is drawn. Update
 * attaches the drawing to the current renderer, captures the pointers while an ad is up, and acts
 * on at most one press per call. The countdown is only read here; AdNetwork::Advance moves it.
 */
#include "engine/native/AdScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/native/ScreenArt.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace loo {

using namespace screen_art;

// Sizes follow the screen, but the close button never drops below 44 pixels, which takes over
// under a height of about 489. At 1000 x 500 the card is {150, 70, 700, 360} and the button is 45
// wide at {940, 15}.
AdScreen::Layout AdScreen::LayoutFor(Vec2 size) {
    Layout l;
    float w = size.x, h = size.y;
    l.card = {w * 0.15f, h * 0.14f, w * 0.7f, h * 0.72f};
    float c = std::max(44.0f, h * 0.09f);
    l.close = {w - c - h * 0.03f, h * 0.03f, c, c};
    l.progress = {l.card.x + l.card.w * 0.1f, l.card.bottom() - l.card.h * 0.14f, l.card.w * 0.8f,
                  l.card.h * 0.05f};
    return l;
}

void AdScreen::Draw(RenderContext& ctx, const AdNetwork::Screen& s, double time) {
    Vec2 size = ctx.size();
    Layout l = LayoutFor(size);
    ctx.FillRect({0, 0, size.x, size.y}, Hex("#1E2A3A"));
    OutlinedBox(ctx, l.card, Color::White(), Hex("#B9C6D6"), 3);
    // The unit hops while the ad runs.
    float hop = float(std::abs(std::sin(time * 4.0)));
    float uh = l.card.h * 0.34f, uw = uh * 0.78f;
    // The unit stands on the card's middle line and rises by up to a quarter of its own height.
    RectF unit{l.card.x + l.card.w / 2 - uw / 2, l.card.y + l.card.h * 0.5f - uh - hop * uh * 0.25f, uw, uh};
    DrawUnit(ctx, unit, hop < 0.15f ? 0.12f : 0);
    int big = int(l.card.h * 0.1f), small = int(l.card.h * 0.055f);
    Color ink = Hex("#24324A"), soft = Hex("#6B7A90");
    CentredText(ctx, s.title, {l.card.x + l.card.w / 2, l.card.y + l.card.h * 0.62f}, big, ink, true);
    // The kind alone picks the text, so an interstitial set to full-screen video still gets the
    // general line.
    bool video = s.kind == AdKind::RewardVideo;
    std::string line =
        video ? (s.completed ? "Reward earned - close to collect" : "Watch to the end for your reward")
              : "More puzzles, more laughs";
    CentredText(ctx, line, {l.card.x + l.card.w / 2, l.card.y + l.card.h * 0.74f}, small, soft);
    // Progress of the countdown, and the seconds left.
    float done = s.total > 0 ? 1 - std::clamp(s.remaining / s.total, 0.0f, 1.0f) : 1;
    // done grows from 0 to 1: with 6 of 15 seconds left the bar is 0.6 full. A total of zero
    // counts as finished, which avoids dividing by it.
    FillRoundedRect(ctx, l.progress, l.progress.h / 2, Hex("#E2E8F0"));
    FillRoundedRect(ctx, {l.progress.x, l.progress.y, l.progress.w * done, l.progress.h}, l.progress.h / 2,
                    Hex("#35C4A3"));
    if (s.remaining > 0) {
        // Rounds up, so 0.2 seconds left still reads 1 and the number disappears exactly when the
        // countdown ends.
        std::string secs = std::to_string(int(std::ceil(s.remaining)));
        CentredText(ctx, secs, {l.close.x - l.close.w * 0.9f, l.close.y + l.close.h / 2}, small,
                    Color::White(), true);
    }
    // Close button: a white disc with a cross.
    FillRoundedRect(ctx, l.close, l.close.w / 2, Fade(Color::White(), 0.92f));
    float m = l.close.w * 0.3f;
    ctx.DrawLine({l.close.x + m, l.close.y + m}, {l.close.right() - m, l.close.bottom() - m}, ink, 3);
    ctx.DrawLine({l.close.right() - m, l.close.y + m}, {l.close.x + m, l.close.bottom() - m}, ink, 3);
}

void AdScreen::Update(World& world, AdNetwork& ads, const std::function<void(RenderContext&)>& draw) {
    // Keep the drawing on whatever renderer the world has now.
    Renderer* r = Renderer::For(world);
    // Registering on change alone keeps one renderer from collecting a new overlay every frame.
    if (r != m_renderer) {
        m_renderer = r;
        m_overlay = r ? r->AddOverlay(kOverlayOrder, draw) : 0;
    }
    InputState& in = InputState::For(world);
    // Runs before the early return so that the first update after an ad closes releases the
    // pointers.
    in.SetPointersCaptured(this, ads.IsShowing());
    if (!ads.IsShowing()) return;
    in.BeginFrame(world.time().frameCount);
    Vec2 size = r ? r->context().size() : Screen::size();
    Layout l = LayoutFor(size);
    for (const PointerInput& p : in.pointers()) {
        if (!p.down) continue;
        // On a screen 500 high, a press at y 480 becomes 20, inside the close button's 15..60.
        Vec2 px{p.position.x, size.y - p.position.y};  // input is y up, drawing y down
        // Tests the button's rectangle, so the corners outside the drawn disc close the ad too.
        if (l.close.Contains(px))
            ads.CloseShown();
        else
            ads.Click();
        break;  // one press per frame acts
    }
}

}  // namespace loo
