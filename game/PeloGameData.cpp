/*
 * Builds the list of titles and turns a title plus a distribution channel into a store link. The
 * fixed rows pass through FromRow and CreatePeloGameData, which settle the links and the language,
 * into peloGameDataList; GetPeloGameData looks entries up there and MarketUrl picks one of an
 * entry's addresses. InitPeloGameData has to run before a lookup, because a new MainMarket has an
 * empty list; Current does so itself.
 */
#include "game/PeloGameData.h"

#include "engine/app/AppConfig.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"

namespace loo {

EChannelType ChannelFromString(const std::string& channel) {
    // AppleStore is never reported by the host: only these strings map.
    static const std::pair<const char*, EChannelType> kTable[] = {
        {"GooglePlay", EChannelType::GooglePlay},
        {"Vantu", EChannelType::Vantu},
        {"CoolApk", EChannelType::CoolApk},
        {"GameOssel", EChannelType::GameOssel},
        {"WDJ", EChannelType::WDJ},
        {"TapTap", EChannelType::TapTap},
        {"Game7723", EChannelType::Game7723},
        {"CCZS", EChannelType::CCZS},
        {"TapIO", EChannelType::TapIO},
    };
    for (auto& [name, type] : kTable)
        if (channel == name) return type;
    return EChannelType::None;
}

namespace {

bool ChineseDevice() {
    SystemLanguage l = Device::Language();
    return l == SystemLanguage::Chinese || l == SystemLanguage::ChineseSimplified ||
           l == SystemLanguage::ChineseTraditional;
}

// A missing setting means LooLogic, but a present one that is no exact title name means None:
// "Quenby" gives Quenby, while "quenby" or the number 1 logs a warning and gives None. No row has
// the type None, so the current title then has no store page.
EGameType GameTypeSetting() {
    const auto& s = AppConfig::Get().settings;
    if (!s.contains("gameType")) return EGameType::LooLogic;
    const auto& v = s["gameType"];
    if (v.is_string())
        for (auto& [n, value] : EnumTraits<EGameType>::Values())
            if (n == v.get<std::string>()) return EGameType(value);
    Log::Warn("setting gameType {} is not a title; using None", v.dump());
    return EGameType::None;
}

// The maker's titles. Store pages follow each store's address pattern for the app id.
struct Row {
    EGameType type;
    const char* nameCN;
    const char* introCN;
    const char* nameEN;
    const char* introEN;
    const char* appleId;
    const char* appId;
    const char* icon;
};

// The order here is the catalogue's order, and a type used twice would hide its second row from
// GetPeloGameData.
const Row kRows[] = {
    {EGameType::LooLogic, "马桶逻辑", "每一关都藏着一条意想不到的规则。", "Loo Logic",
     "Every level hides one unexpected rule.", "", "com.loostudio.loologic", "Icon_LooLogic"},
    {EGameType::Quenby, "昆比的灯塔", "点亮每一座灯塔的光线解谜。", "Quenby's Lighthouse",
     "Bend the light to wake every lighthouse.", "", "com.loostudio.quenby", "Icon_Quenby"},
    {EGameType::Ostrel, "奥斯特尔快递", "在摇晃的屋顶之间送包裹。", "Ostrel Express",
     "Deliver parcels across wobbly rooftops.", "", "com.loostudio.ostrel", "Icon_Ostrel"},
    {EGameType::Dravik, "德拉维克小镇", "一座会自己长大的口袋小镇。", "Dravik Town",
     "A pocket town that grows on its own.", "", "com.loostudio.dravik", "Icon_Dravik"},
};

PeloGameData FromRow(const Row& r) {
    std::string id = r.appId;
    return MainMarket::CreatePeloGameData(
        r.nameCN, r.introCN, r.nameEN, r.introEN, r.appleId,
        "https://play.google.com/store/apps/details?id=" + id, "https://www.taptap.io/app/" + id,
        "https://www.coolapk.com/game/" + id, "https://www.gameossel.com/game/" + id, r.icon, r.type);
}

}  // namespace

MainMarket MainMarket::Current() {
    MainMarket m;
    m.gameType = GameTypeSetting();
    m.channelType = ChannelFromString(AppConfig::Get().channel);
    m.InitPeloGameData();
    return m;
}

// The language is chosen once, here, so a later change of device language shows only after
// InitPeloGameData runs again. The string parameters share one type, so swapped arguments still
// compile; vantuUrl lands in android_Ossel_URL.
PeloGameData MainMarket::CreatePeloGameData(const std::string& nameCN, const std::string& introduceCN,
                                            const std::string& nameEN, const std::string& introduceEN,
                                            const std::string& appleId, const std::string& androidUrl,
                                            const std::string& tapUrl, const std::string& coolApkUrl,
                                            const std::string& vantuUrl, const std::string& iconFileName,
                                            EGameType gameType) {
    PeloGameData d;
    bool cn = ChineseDevice();
    d.gameType = gameType;
    d.name = cn ? nameCN : nameEN;
    d.introduce = cn ? introduceCN : introduceEN;
    d.appleId = appleId;
    d.androidUrl = androidUrl;
    d.android_TAP_URL = tapUrl;
    d.android_COOL_URL = coolApkUrl;
    d.android_Ossel_URL = vantuUrl;
    d.iconName = iconFileName;
    return d;
}

void MainMarket::InitPeloGameData() {
    // Clearing first keeps a repeated call from doubling the rows; it also ends the life of
    // pointers GetPeloGameData gave out.
    peloGameDataList.clear();
    for (const Row& r : kRows) peloGameDataList.push_back(FromRow(r));
}

const PeloGameData* MainMarket::GetPeloGameData(EGameType type) const {
    for (const PeloGameData& d : peloGameDataList)
        if (d.gameType == type) return &d;
    return nullptr;
}

// isVantu overrides the channel except on GooglePlay, whose builds link to Google Play either way.
// On CoolApk, true gives android_Ossel_URL and false android_COOL_URL; channels without a case of
// their own, such as None or AppleStore, fall back to the TapTap page.
std::string MainMarket::MarketUrl(const PeloGameData& data, bool isVantu) const {
    if (isVantu) return channelType == EChannelType::GooglePlay ? data.androidUrl : data.android_Ossel_URL;
    switch (channelType) {
        case EChannelType::GooglePlay:
            return data.androidUrl;
        case EChannelType::Vantu:
            return data.android_Ossel_URL;
        case EChannelType::CoolApk:
            return data.android_COOL_URL;
        default:
            return data.android_TAP_URL;
    }
}

bool MainMarket::OpenGameOnMarket(const PeloGameData* data, bool isVantu) const {
    if (!data) {
        Log::Error("data is null");
        return false;
    }
    return Device::OpenURL(MarketUrl(*data, isVantu));
}

bool MainMarket::OpenCurGameOnMarket(bool isVantu) {
    const PeloGameData* d = GetPeloGameData(gameType);
    if (d)
        curGameData = *d;
    else
        curGameData.reset();
    // A missing title is passed on as null, which OpenGameOnMarket logs and answers with false.
    return OpenGameOnMarket(d, isVantu);
}

}  // namespace loo
