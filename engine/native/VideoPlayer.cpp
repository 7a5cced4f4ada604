/*
 * Plays the logo as a renderer overlay while holding the pointers captured. Play starts it, Update
 * moves the time on and looks for a press, and the clip ends through Finish, which fires the
 * event, or through Stop, which does not. Every way out releases the pointers and removes the
 * overlay.
 */
#include "engine/native/VideoPlayer.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/native/AdScreen.h"
#include "engine/native/LogoSequence.h"
#include "engine/render/Renderer.h"

namespace loo {

void VideoPlayer::Bind(TypeBuilder<VideoPlayer>& b) {
    b.field("url", &VideoPlayer::url)
        .field("playOnAwake", &VideoPlayer::playOnAwake)
        .field("skipOnTouch", &VideoPlayer::skipOnTouch)
        .field("length", &VideoPlayer::length)
        .field("backgroundColor", &VideoPlayer::backgroundColor)
        .field("loopPointReached", &VideoPlayer::loopPointReached)
        .readonly("isPlaying", &VideoPlayer::isPlaying)
        .readonly("time", &VideoPlayer::time)
        .op("Play", &VideoPlayer::Play)
        .op("Stop", &VideoPlayer::Stop)
        .op("Skip", &VideoPlayer::Skip);
}

LOO_REGISTER(VideoPlayer)

void VideoPlayer::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warn("video: {} is switched off and cannot play", name());
        return;
    }
    m_playing = true;
    // Calling Play during playback starts again from zero; Attach then keeps the overlay it has.
    m_time = 0;
    InputState::For(world()).SetPointersCaptured(this, true);  // the logo covers everything
    // After a Play in frame 10, presses count from frame 11 on.
    m_startFrame = world().time().frameCount;
    Log::Info("video: playing {}", url.empty() ? "the logo" : url);
    Attach();
}

void VideoPlayer::Stop() {
    m_playing = false;
    m_time = 0;
    if (gameObject()) InputState::For(world()).SetPointersCaptured(this, false);
    Detach();
}

void VideoPlayer::Skip() {
    if (m_playing) Finish();
}

void VideoPlayer::Finish() {
    // Cleared before the event, so a listener that calls Skip cannot fire it again, while one that
    // calls Play starts afresh. Unlike Stop, m_time keeps the moment of the end.
    m_playing = false;
    InputState::For(world()).SetPointersCaptured(this, false);
    Detach();
    loopPointReached.Invoke();  // last: a listener may switch this object off or destroy it
}

void VideoPlayer::OnEnable() {
    // Applies each time the object is enabled, not just the first.
    if (playOnAwake) Play();
}

void VideoPlayer::OnDisable() {
    Stop();
}

void VideoPlayer::Update() {
    if (!m_playing) return;
    Attach();  // the window may have come up after Play
    m_time += world().time().unscaledDeltaTime;
    // The press that started the clip does not also end it.
    if (skipOnTouch && world().time().frameCount > m_startFrame) {
        InputState& in = InputState::For(world());
        in.BeginFrame(world().time().frameCount);
        for (const PointerInput& p : in.pointers())
            if (p.down) {
                Log::Info("video: skipped at {:.2f} s", m_time);
                Finish();
                // Leave at once: a listener may have destroyed this object, and the length test
                // below could finish the clip twice.
                return;
            }
    }
    // A length of zero or less ends the clip in its first Update, still with the event.
    if (m_time >= length) Finish();
}

void VideoPlayer::Attach() {
    Renderer* r = Renderer::For(world());
    // Called every frame, so an unchanged renderer must not get a second overlay.
    if (r == m_renderer) return;
    m_renderer = r;
    m_overlay = 0;
    if (!r) return;
    // The overlay goes through a Ref rather than this, and draws nothing once the player is gone
    // or stopped.
    Ref<VideoPlayer> self(this);
    // Under the house ad, over everything else.
    m_overlay = r->AddOverlay(AdScreen::kOverlayOrder - 1, [self](RenderContext& ctx) {
        VideoPlayer* v = self.Get();
        if (v && v->m_playing) LogoSequence::Draw(ctx, v->m_time, v->length, v->backgroundColor);
    });
}

void VideoPlayer::Detach() {
    // The id means something only to the renderer that gave it, so it is handed back only if that
    // is still the world's renderer.
    if (m_renderer && m_renderer == Renderer::For(world()) && m_overlay) m_renderer->RemoveOverlay(m_overlay);
    m_renderer = nullptr;
    m_overlay = 0;
}

}  // namespace loo
