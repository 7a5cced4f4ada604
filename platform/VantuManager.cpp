/*
 * Covers the time from launch to the game scene. Start loads that scene in the background with its
 * activation held back and plays the splash, whose end lets the scene in. The object survives the
 * scene change, so VantuManagerTrigger can find it there and call Init, which runs the version
 * check. The check posts a signed form, reads the answer and either shows the update dialog or
 * calls HideUIRoot, which removes the overlay and announces that the platform logic is finished. A
 * missing network, missing settings or an unusable answer also ends in HideUIRoot, so the player
 * still gets in.
 */
#include "platform/VantuManager.h"

#include <chrono>

#include "engine/app/AppConfig.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/native/NativePlatform.h"
#include "engine/web/Md5.h"
#include "engine/web/WebClient.h"
#include "game/Main.h"
#include "game/UConst.h"
#include "game/core/EventManager.h"

namespace loo {

namespace {

// Empty until SetClock fills it, and GetTimeSpan then reads the system clock. As a static inside
// the function it is built on first use, whatever the order of static initialisation elsewhere.
std::function<int64_t()>& Clock() {
    static std::function<int64_t()> clock;
    return clock;
}

// A running Main decides; without one the current market entry answers.
EChannelType CurrentChannel() {
    if (Main* m = Main::Peek()) return m->channelType;
    return MainMarket::Current().channelType;
}

bool StoreBuild(EChannelType c) {
    return c == EChannelType::GooglePlay || c == EChannelType::AppleStore;
}

}  // namespace

void VantuManager::Bind(TypeBuilder<VantuManager>& b) {
    b.field("isDebug", &VantuManager::isDebug)
        .field("bgImage", &VantuManager::bgImage)
        .field("uiRoot", &VantuManager::uiRoot)
        .field("mainScene", &VantuManager::mainScene)
        .field("videoUrl", &VantuManager::videoUrl)
        .field("videoPlayer", &VantuManager::videoPlayer)
        .field("gameType", &VantuManager::gameType)
        .field("vantuUpdatePanel", &VantuManager::vantuUpdatePanel)
        .field("checkUpdateUrl", &VantuManager::checkUpdateUrl)
        .state("isInit", &VantuManager::isInit)
        .readonly("checking", &VantuManager::checking)
        .readonly("uiRootShown", &VantuManager::uiRootShown)
        .readonly("videoDone", &VantuManager::videoDone)
        .op("PlayVideo", &VantuManager::PlayVideo)
        .op("PlayMovie", &VantuManager::PlayMovie)
        .op("LoadMainScene", &VantuManager::LoadMainScene)
        .op("Init", &VantuManager::Init)
        .op("HideUIRoot", &VantuManager::HideUIRoot)
        .op("HideVantuUIRoot", &VantuManager::HideVantuUIRoot);
}

void VantuManager::Awake() {
    SetInstance(this);
    // The platform's own usage analytics and performance reports stay off: the
    // game reports only through its analytics adapter, after consent.
    Log::Debug("VantuManager: platform analytics, device statistics and performance reports off");
    // The root is kept, not just this object, because a child cannot outlive its parent. The
    // trigger still needs this instance after the change.
    World::Current().DontDestroyOnLoad(gameObject()->transform()->root()->gameObject());
    Log::SetEnabled(isDebug);
}

void VantuManager::Start() {
    gameScene = Scenes::LoadAsync(World::Current(), mainScene);
    // Held back so that a load that finishes early cannot cut off the splash; LoadMainScene
    // releases it.
    if (gameScene) gameScene->allowSceneActivation = false;
    if (!gameScene || gameScene->failed())
        Log::Error("VantuManager: the scene {} cannot be loaded", mainScene);
    PlayVideo();
}

void VantuManager::OnDestroy() {
    // A request still under way is cancelled, as its answer would have no one left to handle it.
    if (m_requestPending) WebClient::Default().Cancel(m_request);
    m_requestPending = false;
    if (Peek() == this) SetInstance(nullptr);
}

void VantuManager::PlayVideo() {
    VideoPlayer* v = videoPlayer.Get();
    if (!v) {
        Log::Warn("VantuManager: no video player; the game scene comes at once");
        OnVideoEnd();
        return;
    }
    v->gameObject()->SetActive(true);
    v->url = videoUrl;
    // Removed first, so playing the clip again leaves one listener under this key and its end
    // calls OnVideoEnd once.
    v->loopPointReached.RemoveListener(this, "OnVideoEnd");
    v->loopPointReached.AddListener(this, "OnVideoEnd", [this] { OnVideoEnd(); });
    v->Play();
}

// Creates its own player on the first call and reuses it through m_moviePlayer afterwards. The end
// handler only logs, so this clip does not activate the game scene as the splash does.
void VantuManager::PlayMovie() {
    VideoPlayer* v = m_moviePlayer.Get();
    if (!v) {
        GameObject* go = World::Current().CreateObject("Movie", transform());
        v = go->AddComponent<VideoPlayer>();
        m_moviePlayer = v;
    }
    v->gameObject()->SetActive(true);
    v->url = videoUrl;
    v->skipOnTouch = false;
    v->loopPointReached.RemoveListener(this, "OnMovieEnd");
    v->loopPointReached.AddListener(this, "OnMovieEnd", [] { Log::Info("视频播放结束"); });
    Log::Info("开始播放视频");
    v->Play();
}

// PlayVideo also calls this directly when it has no player, so the scene is let in on both paths.
void VantuManager::OnVideoEnd() {
    m_videoDone = true;
    if (Image* bg = bgImage.Get()) bg->SetColor(Color::White());
    LoadMainScene();
}

void VantuManager::LoadMainScene() {
    // Store builds run no platform check: nothing would ever lift the overlay.
    if (StoreBuild(CurrentChannel())) HideVantuUIRoot();
    if (gameScene) gameScene->allowSceneActivation = true;
}

void VantuManager::Init() {
    // isInit is set only after the step that needs a network. An offline call leaves it false, so
    // a later Init can still run the check.
    if (isInit) return;
    if (VideoPlayer* v = videoPlayer.Get()) v->gameObject()->SetActive(false);
    if (Device::Reachability() == NetworkReachability::NotReachable) {
        HideUIRoot();
        Log::Info("当前设备无网络，直接进游戏");
        return;
    }
    CheckUpdate();
    isInit = true;
}

bool VantuManager::uiRootShown() const {
    GameObject* root = uiRoot.Get();
    return root && root->activeSelf();
}

// The overlay goes before the event is pushed, so receivers of the event find it already hidden.
void VantuManager::HideUIRoot() {
    HideVantuUIRoot();
    Log::Info("hide ui root");
    PeloEvent::EventManager::Instance()->PushEvent(UConst::Event_VantuLogicFinish, nullptr, nullptr);
}

// Hides the overlay without pushing the event; LoadMainScene uses it for store builds.
void VantuManager::HideVantuUIRoot() {
    if (GameObject* root = uiRoot.Get()) root->SetActive(false);
}

// Looks the id up by the enum's name. A missing setting, one that is not an object, a missing key
// and an id not written as a JSON string all give an empty string.
std::string VantuManager::GetVantuGameId(EGameType type) {
    const auto& s = AppConfig::Get().settings;
    auto it = s.find("VantuGameIds");
    if (it == s.end() || !it->is_object()) return {};
    auto id = it->find(EnumName(type));
    return id != it->end() && id->is_string() ? id->get<std::string>() : std::string();
}

void VantuManager::OpenOnVantuApp(const std::string& gameId) {
    Log::Info("call OpenOnVantu");
    if (!NativePlatform::HasCurrent()) {
        Log::Warn("VantuManager: no host to open the platform's app");
        return;
    }
    NativePlatform::Current().host().OpenOnVantu(gameId);
}

std::string VantuManager::MD5Str(const std::string& input) {
    return Md5Hex(input);
}

void VantuManager::SetClock(std::function<int64_t()> clock) {
    Clock() = std::move(clock);
}

std::string VantuManager::GetTimeSpan() {
    // An installed clock's value is used as it is, so it must supply whole seconds like the system
    // clock below.
    if (Clock()) return std::to_string(Clock()());
    // Request signing only, never gameplay: the real clock is fine here.
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

// Both the order and the separators are part of the hashed text: "12", "s" and "34" hash
// "#12#s#34#".
std::string VantuManager::Token(const std::string& gameId, const std::string& secret, const std::string& ts) {
    return MD5Str("#" + gameId + "#" + secret + "#" + ts + "#");
}

std::string VantuManager::CheckUpdateUrl() const {
    // The component's own field takes precedence over the setting.
    return checkUpdateUrl.empty() ? UConst::Setting("VantuCheckUpdateUrl") : checkUpdateUrl;
}

void VantuManager::CheckUpdate() {
    // The signing secret is build configuration, never in the sources or the log.
    std::string secret = UConst::Setting("VantuSignSecret");
    std::string url = CheckUpdateUrl();
    if (secret.empty() || url.empty()) {
        Log::Info("VantuManager: no {} configured; the version check is skipped",
                  secret.empty() ? "signing secret" : "version address");
        HideUIRoot();
        return;
    }
    std::string gameid = GetVantuGameId(gameType);
    // Read once and used twice: the form has to carry the same ts and gameid that went into the
    // token. The secret enters only the hash and is not a field of the form.
    std::string ts = GetTimeSpan();
    std::vector<FormField> form = {
        {"gameid", gameid}, {"ac", "readgameversion"}, {"ts", ts}, {"token", Token(gameid, secret, ts)}};
    if (!m_webAttached) {
        // Nothing else in the app polls the game's web client; without this the
        // answer would never be read and the overlay would stay for ever.
        WebClient::Default().Attach(World::Current());
        m_webAttached = true;
    }
    // The answer comes later, so the callback reaches this object through a Ref and does nothing
    // if it is gone.
    Ref<VantuManager> self = this;
    m_requestPending = true;
    m_request = WebClient::Default().PostForm(url, form, [self](const WebResponse& r) {
        if (VantuManager* v = self.Get()) v->OnCheckUpdateAnswer(r.ok, r.status, r.error, r.body);
    });
}

void VantuManager::OnCheckUpdateAnswer(bool ok, long status, const std::string& error,
                                       const std::string& body) {
    m_requestPending = false;
    Log::Info("VantuManager: error '{}', code {}, body {}", error, status, body);
    // With exceptions switched off, a malformed body becomes a discarded value, which is not an
    // object. ParseCheckUpdate then returns none, as it does for the null value used after a
    // failed request.
    nlohmann::json j = ok ? nlohmann::json::parse(body, nullptr, false) : nlohmann::json();
    std::optional<CheckUpdateData> cud = ParseCheckUpdate(j);
    if (!cud) {
        Log::Info("解析失败");
        HideUIRoot();
        return;
    }
    if (!cud->result) {
        Log::Info("result 解析失败");
        HideUIRoot();
        return;
    }
    Log::Info("解析成功 : {}", cud->code);
    CheckUpdate(*cud);
}

void VantuManager::CheckUpdate(const CheckUpdateData& cud) {
    // An empty force_update passes this test too; only "-1" rules the dialog out. With curVersion
    // 7, "1.0.9" gives 9 and asks for the dialog, while "1.0.7" gives 7 and enters the game.
    if (cud.code == "100" && cud.result && cud.result->force_update != "-1") {
        Main* m = Main::Peek();
        int latest = LastVersionNumber(cud.result->last_client_version);
        if (m && m->curVersion < latest) {
            Log::Info("版本比较低，需要弹窗");
            if (VantuUpdatePanel* p = vantuUpdatePanel.Get()) {
                Ref<VantuManager> self = this;
                EGameType title = m->gameType;
                p->Show(
                    cud,
                    [self, title] {
                        if (VantuManager* v = self.Get()) v->OpenOnVantuApp(GetVantuGameId(title));
                    },
                    [self] {
                        if (VantuManager* v = self.Get()) v->HideUIRoot();
                    });
                // Leaves the overlay up: the cancel callback removes it through HideUIRoot, while
                // the ok callback only opens the platform's app.
                return;
            }
            Log::Warn("VantuManager: no update dialog; the game is entered");
        } else {
            Log::Info("当前版本比较高,不需要弹窗");
        }
    }
    HideUIRoot();
}

void VantuManagerTrigger::Start() {
    EChannelType c = CurrentChannel();
    // LoadMainScene has already hidden the overlay in store builds, so there is nothing to check
    // or lift.
    if (StoreBuild(c)) return;
    VantuManager* v = VantuManager::Peek();
    if (!v) {
        Log::Info("VantuManagerTrigger: no platform manager (the game scene run on its own)");
        return;
    }
    v->Init();
}

LOO_REGISTER(VantuManager)
LOO_REGISTER(VantuManagerTrigger)

}  // namespace loo
