#pragma once
// Start-up scenes for builds without the platform flow: a logo held for a while,
// or a splash video; either then loads the next scene.
#include <string>

#include "engine/core/Bind.h"

namespace loo {

class LogoPanel : public Behaviour {
    LOO_COMPONENT(LogoPanel, Behaviour)
public:
    static void Bind(TypeBuilder<LogoPanel>& b);

    float logoDurTime = 2.0f;
    std::string NextScene = "Scenes/Game";

    void LoadNextScene();
    void Start() override;
};

class SplashVideo : public Behaviour {
    LOO_COMPONENT(SplashVideo, Behaviour)
public:
    static void Bind(TypeBuilder<SplashVideo>& b);

    std::string videoUrl;
    std::string mainScene = "Scenes/Game";

    void LoadMainScene();
    void Start() override;
};

}  // namespace loo
