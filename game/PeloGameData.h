#pragma once
// The catalogue of the maker's titles and the choice of a title's store link per
// distribution channel: the part of the bootstrap (Main) that opening a store page
// needs. Main keeps its own copy of these values when it lands; until then
// MainMarket::Current() reads this build's title and channel from the app settings.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Codec.h"

namespace loo {

// The build's distribution channel, numbered as the Android host reports them.
enum class EChannelType {
    GooglePlay = 0,
    AppleStore = 1,
    Vantu = 2,
    CoolApk = 3,
    GameOssel = 4,
    WDJ = 5,
    TapTap = 6,
    Game7723 = 7,
    CCZS = 8,
    TapIO = 9,
    None = 10,
};

// The maker's titles. Only Quenby, Ostrel, Dravik and None change behaviour.
enum class EGameType { LooLogic = 0, Quenby = 1, Ostrel = 2, Dravik = 3, None = 4 };

// One title of the catalogue; name and introduce are in the player's language.
struct PeloGameData {
    EGameType gameType = EGameType::None;
    std::string name;
    std::string introduce;
    std::string appleId;
    std::string androidUrl;         // Google Play
    std::string android_TAP_URL;    // TapTap
    std::string android_Ossel_URL;  // the distribution platform owner's site
    std::string android_COOL_URL;   // CoolApk
    std::string iconName;           // under UConst.PeloGameIconPath
    std::string imagePath;          // always empty
};

// The host's channel string to the channel: exact, case-sensitive; anything else is None.
EChannelType ChannelFromString(const std::string& channel);

class MainMarket {
public:
    EGameType gameType = EGameType::None;
    EChannelType channelType = EChannelType::None;
    std::vector<PeloGameData> peloGameDataList;
    std::optional<PeloGameData> curGameData;

    // This build: the title from the setting "gameType" (a name of EGameType, default
    // LooLogic), the channel from the app's channel setting, the catalogue built in
    // the device's language.
    static MainMarket Current();

    static PeloGameData CreatePeloGameData(const std::string& nameCN, const std::string& introduceCN,
                                           const std::string& nameEN, const std::string& introduceEN,
                                           const std::string& appleId, const std::string& androidUrl,
                                           const std::string& tapUrl, const std::string& coolApkUrl,
                                           const std::string& vantuUrl, const std::string& iconFileName,
                                           EGameType gameType);
    // Clears the catalogue and adds its rows in their fixed order. (The extra row of
    // App Store builds belongs to the iOS bootstrap; this build has none.)
    void InitPeloGameData();
    // The first entry of that title, or none.
    const PeloGameData* GetPeloGameData(EGameType type) const;
    // The link OpenGameOnMarket opens for `data` in this build.
    std::string MarketUrl(const PeloGameData& data, bool isVantu) const;
    // False (with the log line "data is null") when there is no entry; else whether the
    // device accepted the link.
    bool OpenGameOnMarket(const PeloGameData* data, bool isVantu) const;
    bool OpenCurGameOnMarket(bool isVantu);
};

}  // namespace loo

LOO_ENUM(loo::EChannelType, {"GooglePlay", 0}, {"AppleStore", 1}, {"Vantu", 2}, {"CoolApk", 3},
         {"GameOssel", 4}, {"WDJ", 5}, {"TapTap", 6}, {"Game7723", 7}, {"CCZS", 8}, {"TapIO", 9},
         {"None", 10})
LOO_ENUM(loo::EGameType, {"LooLogic", 0}, {"Quenby", 1}, {"Ostrel", 2}, {"Dravik", 3}, {"None", 4})
