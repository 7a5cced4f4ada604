#pragma once
// Full-screen clip playback for the start-up flow. The desktop build has one
// clip, the studio's animated logo (LogoSequence); any `url` plays it. It runs on
// unscaled frame time, a touch or a click ends it early (when skipOnTouch), and
// either way `loopPointReached` fires once, so the start-up flow always goes on.
#include <string>

#include "engine/core/Bind.h"
#include "engine/core/WiredEvent.h"
#include "engine/math/Color.h"

namespace loo {

class Renderer;

class VideoPlayer : public Behaviour {
    LOO_COMPONENT(VideoPlayer, Behaviour)
public:
    static void Bind(TypeBuilder<VideoPlayer>& b);

    std::string url;
    bool playOnAwake = false;
    bool skipOnTouch = true;
    float length = 2.0f;  // seconds
    Color backgroundColor = Color::White();
    VoidEvent loopPointReached;

    void Play();
    // Stops without reaching the end: no event.
    void Stop();
    // Ends now, as a touch does: the event fires.
    void Skip();
    bool isPlaying() const { return m_playing; }
    float time() const { return m_time; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Finish();
    void Attach();
    void Detach();

    bool m_playing = false;
    float m_time = 0;
    uint64_t m_startFrame = 0;
    Renderer* m_renderer = nullptr;  // checked against Renderer::For before use
    int m_overlay = 0;
};

}  // namespace loo
