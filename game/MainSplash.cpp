/*
 * Shows a logo or a splash video and then loads the scene named in a bound field. LogoPanel waits
 * for a timer, SplashVideo for its player's end event.
 */
#include "game/MainSplash.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/native/VideoPlayer.h"
#include "engine/template/Scene.h"

namespace loo {

void LogoPanel::Bind(TypeBuilder<LogoPanel>& b) {
    b.field("logoDurTime", &LogoPanel::logoDurTime)
        .field("NextScene", &LogoPanel::NextScene)
        .op("LoadNextScene", &LogoPanel::LoadNextScene);
}

void LogoPanel::Start() {
    // The method is named by string, so renaming LoadNextScene means changing this text and the op
    // in Bind too.
    Invoke("LoadNextScene", logoDurTime);
}

void LogoPanel::LoadNextScene() {
    Scenes::Load(World::Current(), NextScene);
}

void SplashVideo::Bind(TypeBuilder<SplashVideo>& b) {
    b.field("videoUrl", &SplashVideo::videoUrl)
        .field("mainScene", &SplashVideo::mainScene)
        .op("LoadMainScene", &SplashVideo::LoadMainScene);
}

void SplashVideo::Start() {
    VideoPlayer* v = gameObject()->GetComponent<VideoPlayer>();
    if (!v) v = gameObject()->AddComponent<VideoPlayer>();
    v->url = videoUrl;
    v->skipOnTouch = true;
    v->backgroundColor = Color::White();
    // Attached before Play, so the end event cannot come before its listener.
    v->loopPointReached.AddListener(this, "LoadMainScene", [this] { LoadMainScene(); });
    v->Play();
}

void SplashVideo::LoadMainScene() {
    Log::Info("SplashVideo: loading {}", mainScene);
    Scenes::Load(World::Current(), mainScene);
}

LOO_REGISTER(LogoPanel)
LOO_REGISTER(SplashVideo)

}  // namespace loo
