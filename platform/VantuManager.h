#pragma once
// The start-up flow (splash over the background load of the game scene) and the
// distribution platform's services: the version check behind an overlay, the
// platform's game ids, opening a title in the platform's app.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Bind.h"
#include "engine/gui/Image.h"
#include "engine/native/VideoPlayer.h"
#include "engine/template/Scene.h"
#include "game/PeloGameData.h"
#include "game/core/Singleton.h"
#include "platform/VantuUpdate.h"

namespace loo {

class VantuManager : public Singleton<VantuManager> {
    LOO_COMPONENT(VantuManager, Behaviour)
public:
    static void Bind(TypeBuilder<VantuManager>& b);

    bool isDebug = true;
    Ref<Image> bgImage;
    Ref<GameObject> uiRoot;
    std::string mainScene = "Scenes/Game";
    std::string videoUrl;
    Ref<VideoPlayer> videoPlayer;
    std::shared_ptr<SceneLoad> gameScene;
    bool isInit = false;
    EGameType gameType = EGameType::None;
    Ref<VantuUpdatePanel> vantuUpdatePanel;
    // Empty: the setting "VantuCheckUpdateUrl".
    std::string checkUpdateUrl;

    // The platform's numeric id of a title (setting "VantuGameIds"); empty without one.
    static std::string GetVantuGameId(EGameType gameType);
    void OpenOnVantuApp(const std::string& gameId);

    void PlayVideo();
    // The clip on a player of its own, without skipping by touch; the start-up
    // flow does not use it.
    void PlayMovie();
    void LoadMainScene();
    void Init();
    void HideUIRoot();
    void HideVantuUIRoot();

    // Posts the signed version request; the answer is handled on the main thread.
    void CheckUpdate();
    void CheckUpdate(const CheckUpdateData& cud);
    // The answer's body, as the request's callback hands it over.
    void OnCheckUpdateAnswer(bool ok, long status, const std::string& error, const std::string& body);

    static std::string MD5Str(const std::string& input);
    // Seconds since 1970-01-01 08:00 at UTC+8, i.e. Unix time.
    static std::string GetTimeSpan();
    // Tests fix the time of the request.
    static void SetClock(std::function<int64_t()> clock);
    // The request's token for these values and the signing secret.
    static std::string Token(const std::string& gameId, const std::string& secret, const std::string& ts);

    bool checking() const { return m_requestPending; }
    bool uiRootShown() const;
    bool videoDone() const { return m_videoDone; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnVideoEnd();
    std::string CheckUpdateUrl() const;

    Ref<VideoPlayer> m_moviePlayer;
    bool m_requestPending = false;
    bool m_webAttached = false;
    bool m_videoDone = false;
    uint64_t m_request = 0;
};

// In the game scene: starts the platform checks once the game is there.
class VantuManagerTrigger : public Behaviour {
    LOO_COMPONENT(VantuManagerTrigger, Behaviour)
public:
    static void Bind(TypeBuilder<VantuManagerTrigger>&) {}
    void Start() override;
};

}  // namespace loo
