#pragma once
// Keys of the texts the game's code asks for. Both language files hold every one
// (a test checks it). Panel labels keyed in templates use LocalizationText instead.
#include <array>
#include <string>

namespace loo::TextKey {

inline constexpr const char* CoinNoEnough = "coin_noenough";   // too few keys to spend
inline constexpr const char* GameName = "gamename";            // title on the home screen (not Chinese)
inline constexpr const char* ButtonPlay = "button_play";       // start button on a fresh game
inline constexpr const char* GuidePlayTip = "guide_play_tip";  // hint panel: watch a video for the hint
inline constexpr const char* ClickEmptyClose = "click_empty_close";
inline constexpr const char* ButtonShi = "button_shi";  // "yes"
inline constexpr const char* L5JiaoContent = "L_5Jiao_Content";
inline constexpr const char* Success = "success";
inline constexpr const char* Failure = "failure";
inline constexpr const char* SevenDayAlreadyGet = "seven_day_alreadyGet";
inline constexpr const char* DailyCoin1 = "daily_coin_1";  // claim
inline constexpr const char* DailyCoin2 = "daily_coin_2";  // claim double with a video
inline constexpr const char* SevenDay = "seven_day";       // format: {0} is the day number
inline constexpr const char* Privacy = "privacy";
inline constexpr const char* UserAgr = "userAgr";
inline constexpr const char* ButtonOk = "button_ok";          // message box: confirm
inline constexpr const char* ButtonCancel = "button_cancel";  // message box: refuse

inline constexpr std::array kAll{CoinNoEnough, GameName,      ButtonPlay, GuidePlayTip, ClickEmptyClose,
                                 ButtonShi,    L5JiaoContent, Success,    Failure,      SevenDayAlreadyGet,
                                 DailyCoin1,   DailyCoin2,    SevenDay,   Privacy,      UserAgr,
                                 ButtonOk,     ButtonCancel};

// Each level's hint: "Tip_" + the level's template name. The level authors add them.
inline std::string LevelTip(const std::string& levelName) {
    return "Tip_" + levelName;
}

}  // namespace loo::TextKey
