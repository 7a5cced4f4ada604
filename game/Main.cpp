/*
 * Starts the game's services and answers questions about this build's title, channel and store
 * pages. Awake registers the instance, fixes the frame rate, reads the channel and keeps the
 * object across scene loads; Start then builds the catalogue and hands over to SDKManager. The
 * title and channel live in this component's bound fields, and SyncMarket copies them into the
 * market object, which holds the catalogue and picks the links.
 */
#include "game/Main.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/native/NativePlatform.h"
#include "engine/save/Prefs.h"
#include "game/UConst.h"
#include "platform/SDKManager.h"
#include "platform/VantuFcm.h"
#include "platform/VantuManager.h"

namespace loo {

void Main::Bind(TypeBuilder<Main>& b) {
    b.field("isDebug", &Main::isDebug)
        .field("showVersion", &Main::showVersion)
        .field("identifier", &Main::identifier)
        .field("curVersion", &Main::curVersion)
        .field("gameType", &Main::gameType)
        .field("channelType", &Main::channelType)
        .state("startShowVersion", &Main::startShowVersion)
        .state("enterGameNumber", &Main::enterGameNumber)
        .op("OpenAgeTip", &Main::OpenAgeTip)
        .op("OpenUserAgreement", &Main::OpenUserAgreement)
        .op("OpenPrivacy", &Main::OpenPrivacy)
        .op("CallVantuFcm", &Main::CallVantuFcm)
        .op("OpenCurGameOnMarket", &Main::OpenCurGameOnMarket);
}

void Main::Awake() {
    SetInstance(this);
    Device::SetTargetFrameRate(m_targetFrameRate);
    // Taken before GetChannel appends its suffix, so this copy keeps the plain label.
    startShowVersion = showVersion;
    GetChannel();
    World::Current().DontDestroyOnLoad(gameObject()->transform()->root()->gameObject());
}

void Main::Start() {
    Device::SetKeepScreenOn(true);
    InitPeloGameData();
    const PeloGameData* self = GetPeloGameData(gameType);
    Log::Info("当前游戏：{} 当前渠道：{}", self ? self->name : EnumName(gameType), EnumName(channelType));
    // Comes after the line above so that the title and channel are logged before isDebug can
    // switch the log off.
    Log::SetEnabled(isDebug);
    SDKManager::Instance()->InitSDKManager();
}

void Main::OnDestroy() {
    // Only the registered instance clears the slot, so a second Main going away leaves the current
    // one in place; Peek is used because Instance could make a new object during teardown.
    if (Peek() == this) {
        SetInstance(nullptr);
        // The screen goes back to the system's sleep setting.
        Device::SetKeepScreenOn(false);
    }
}

void Main::SyncMarket() {
    market.gameType = gameType;
    market.channelType = channelType;
}

// Adds a suffix to showVersion on each call, so Awake runs it once. TapTap turns "1.0" into
// "1.0_6" with a host and "1.0_T" without one; an unknown host string gives "1.0_10".
std::string Main::GetChannel() {
    if (NativePlatform::HasCurrent()) {
        std::string channel = NativePlatform::Current().host().GetChannel();
        channelType = ChannelFromString(channel);
        Log::Info("cur channel {}", channel);
        showVersion += "_" + std::to_string(int(channelType));
        SyncMarket();
        return channel;
    }
    // No host: the editor's channel stays; the label gets the channel's first letter.
    std::string name = EnumName(channelType);
    showVersion += "_" + name.substr(0, 1);
    SyncMarket();
    return {};
}

void Main::SetCurGameType(EGameType type) {
    gameType = type;
    SyncMarket();
}

void Main::SetEnterGameNumber() {
    enterGameNumber = Prefs().GetInt(UConst::EnterGameNumber, 0) + 1;
    Prefs().SetInt(UConst::EnterGameNumber, enterGameNumber);
}

void Main::InitPeloGameData() {
    SyncMarket();
    market.InitPeloGameData();
}

const PeloGameData* Main::GetPeloGameData(EGameType type) const {
    return market.GetPeloGameData(type);
}

// The result points into the catalogue and lasts until InitPeloGameData rebuilds it, while
// curGameData is a separate copy.
const PeloGameData* Main::GetCurPeloGameData() {
    const PeloGameData* d = GetPeloGameData(gameType);
    if (d)
        market.curGameData = *d;
    else
        market.curGameData.reset();
    return d;
}

const PeloGameData* Main::GetRandomPeloGameData() const {
    const auto& list = market.peloGameDataList;
    bool any = false;
    for (const auto& d : list) any = any || d.gameType != gameType;
    // Without another title the pick would never end.
    if (!any) {
        Log::Warn("Main: the catalogue holds no other title");
        return nullptr;
    }
    // Draws again whenever the current title comes up: with four rows and Quenby current, index 1
    // is rejected and 0, 2 or 3 is returned.
    for (;;) {
        const PeloGameData& d = list[size_t(Random::Range(0, int(list.size())))];
        if (d.gameType != gameType) return &d;
    }
}

bool Main::OpenGameOnMarket(const PeloGameData* data, bool isVantu) {
    // The bound fields can change without SetCurGameType, so the copies are refreshed before a
    // link is chosen.
    SyncMarket();
    return market.OpenGameOnMarket(data, isVantu);
}

bool Main::OpenCurGameOnMarket(bool isVantu) {
    SyncMarket();
    return market.OpenCurGameOnMarket(isVantu);
}

void Main::AndroidNativeShare(const std::string& shareText) {
    if (!NativePlatform::HasCurrent()) {
        Log::Warn("Main: no host to share with");
        return;
    }
    NativePlatform::Current().host().Share(shareText);
}

std::string Main::GetVantuGameId() const {
    return VantuManager::GetVantuGameId(gameType);
}

void Main::CallVantuFcm() {
    // One title runs in portrait on the platform's screens.
    int orientation = gameType == EGameType::Ostrel ? 1 : 0;
    VantuFcm::Instance()->InitSDK(GetVantuGameId(), UConst::Setting("VantuFcmDefaultPassword"),
                                  UConst::Setting("ContactMail"), orientation);
}

void Main::OpenAgeTip() {
    std::string url = UConst::Setting("AgeTipUrl");
    if (url.empty()) Log::Error("暂未设置适龄提示URL，，请设置");
    Device::OpenURL(url);
}

void Main::OpenUserAgreement() {
    Device::OpenURL(UConst::UserAgreementUrl());
}

void Main::OpenPrivacy() {
    // App Store builds use the same page as Google Play; None and the rest get the general one.
    bool store = channelType == EChannelType::GooglePlay || channelType == EChannelType::AppleStore;
    Device::OpenURL(store ? UConst::PrivacyUrl_Google() : UConst::PrivacyUrl());
}

LOO_REGISTER(Main)

}  // namespace loo
