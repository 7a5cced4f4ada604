// The player's progress: in memory on the controller, persistent in the save store.
#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "engine/app/AppConfig.h"
#include "engine/core/Log.h"
#include "engine/save/Prefs.h"
#include "game/GameCtrl.h"
#include "game/UConst.h"
#include "game/core/EventManager.h"
#include "services/Localization.h"
#include "ui/HUDKeyIcon.h"
#include "ui/MessageTipUI.h"
#include "ui/UIManager.h"

namespace loo {

namespace {

// Accepts only text that is a number from first to last character: "-3" passes, while "", " 5",
// "12a" and values too big for an int fail. On failure `out` may still have been written ("12a"
// leaves 12), so callers must go by the result.
bool ParseInt(std::string_view s, int& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Must yield the same text as the KEY_LEVEL_GIFT pattern, as stored gifts are found under it:
// "LEVEL_GIFT_L_AlphaBox".
std::string LevelGiftKey(const std::string& levelName) {
    return "LEVEL_GIFT_" + levelName;
}

// The argument list is static so that the pointer handed to the event manager stays valid after
// this function returns.
void PushKeyCountChanged() {
    static const std::vector<PeloEvent::EventArg> kNoArgs;
    PeloEvent::EventManager::Instance()->PushEvent(UConst::Event_Update_Key_Count, nullptr, &kNoArgs);
}

}  // namespace

// With nothing stored the first level is unlocked.
void GameCtrl::InitMaxLevel() {
    curMaxLevelId = Prefs().GetInt(KEY_CUR_GAME_LEVEL, 1);
}

void GameCtrl::InitKeyCount() {
    keyCount = Prefs().GetInt(KEY_KEY_COUNT, DEFAUT_KEY_COUNT);
}

// -1 means no hat is worn; GetHatSpriteByID turns it into an empty sprite.
void GameCtrl::InitCurHat() {
    curHatId = Prefs().GetInt(KEY_CUR_HAT_ID, -1);
}

// Reads the comma-separated list that StoreHaveHats writes. Pieces that are not whole numbers are
// dropped without stopping the rest.
void GameCtrl::InitHaveHats() {
    haveHatList.clear();
    std::string s = Prefs().GetString(KEY_HAVE_HATS, "");
    if (s.empty()) return;
    size_t start = 0;
    // For "0,4," the pieces start at 0, 2 and 4. The last one is empty, ParseInt rejects it, and
    // start becomes 5, which ends the loop.
    while (start <= s.size()) {
        size_t end = s.find(',', start);
        if (end == std::string::npos) end = s.size();
        int id = 0;
        if (ParseInt(std::string_view(s).substr(start, end - start), id)) haveHatList.push_back(id);
        start = end + 1;
    }
}

void GameCtrl::InitSevenRewardDay() {
    curSevenRewardDay = Prefs().GetInt(UConst::Key_SevenDayCur, 0);
}

void GameCtrl::InitLastGetSevenDayRewardTime() {
    lastGetSevenDayRewardTime = Prefs().GetString(UConst::Key_SevenDayLastGetReward, "");
}

// Without `force` the level can only rise: at 5, a call with 5 returns false and stores nothing,
// while 6 is stored and returns true. A forced call stores any value, lower ones included, and
// returns false.
bool GameCtrl::SetMaxLevel(int levelId, bool force) {
    if (!force && curMaxLevelId >= levelId) return false;
    curMaxLevelId = levelId;
    Prefs().SetInt(KEY_CUR_GAME_LEVEL, curMaxLevelId);
    ReportAnalytics("PlayerLevel", curMaxLevelId);
    return !force;
}

// Only the unlocked level goes back to 1; keys, hats, gifts and the seven-day progress stay.
void GameCtrl::ResetGame() {
    SetMaxLevel(1, true);
}

// Either pays the full count or changes nothing: with 2 keys, a request for 3 shows the tip and
// returns false.
bool GameCtrl::UseKey(int count) {
    if (keyCount < count) {
        std::string text = Localization::Instance()->GetString("coin_noenough");
        Log::Info("GameCtrl: not enough keys ({} of {})", keyCount, count);
        if (auto* tip = UIManager::Instance()->GetPanel<MessageTipUI>(UConst::MessageTipUI_TemplateName))
            tip->ShowTip(text, 2);
        else
            Log::Warn("GameCtrl: no {} panel for the tip", UConst::MessageTipUI_TemplateName);
        return false;
    }
    // The member and the store are updated before the event goes out, so a listener that reads
    // GetKeyCount sees the new total.
    keyCount -= count;
    Prefs().SetInt(KEY_KEY_COUNT, keyCount);
    ShowKeyChange(-count);
    PushKeyCountChanged();
    return true;
}

void GameCtrl::AddKey(int count) {
    keyCount += count;
    Prefs().SetInt(KEY_KEY_COUNT, keyCount);
    ShowKeyChange(count);
    PushKeyCountChanged();
}

// Display only: the count is already changed and stored by now, so a missing HUD costs just the
// animation.
void GameCtrl::ShowKeyChange(int change) {
    if (HUDKeyIcon* hud = hudKeyIcon.Get())
        hud->Show(change, hud->transform()->position(), 1.5f);
    else
        Log::Debug("GameCtrl: no hudKeyIcon for the key change {}", change);
}

void GameCtrl::SetCurHat(int hatId) {
    curHatId = hatId;
    Prefs().SetInt(KEY_CUR_HAT_ID, curHatId);
}

// A hat already owned returns early, so the list holds no repeats from here and haveNewHat is
// raised only by a real addition.
void GameCtrl::AddHaveHats(int hatId) {
    if (std::find(haveHatList.begin(), haveHatList.end(), hatId) != haveHatList.end()) return;
    haveHatList.push_back(hatId);
    StoreHaveHats();
    haveNewHat = true;
}

// Each id is followed by a comma, the last one too: {0, 4} becomes "0,4,". InitHaveHats copes with
// the empty end piece.
void GameCtrl::StoreHaveHats() {
    std::string s;
    for (int id : haveHatList) s += std::to_string(id) + ",";
    Prefs().SetString(KEY_HAVE_HATS, s);
}

// Picks the lowest id that is neither a level gift nor owned, or -1 when none is left. The
// catalogue and the owned hats must be loaded first, or hats reserved for levels or already owned
// would be offered.
int GameCtrl::GetVideoGiftHatId() const {
    auto has = [](const std::vector<int>& v, int id) { return std::find(v.begin(), v.end(), id) != v.end(); };
    for (int id = 0; id < HAT_COUNT; ++id)
        if (!has(levelHatList, id) && !has(haveHatList, id)) return id;
    return -1;
}

int GameCtrl::GetLevelGift(const std::string& levelName) const {
    return Prefs().GetInt(LevelGiftKey(levelName), 0);
}

void GameCtrl::SetLevelGift(const std::string& levelName, int gift) {
    Prefs().SetInt(LevelGiftKey(levelName), gift);
}

std::string GameCtrl::DateString(const std::string& isoDate) {
    int y = 0, m = 0, d = 0;
    std::string_view s = isoDate;
    // The length test has to come first: it keeps the fixed positions and substr offsets in range.
    // Parsing to int is what drops the leading zeros.
    if (s.size() != 10 || s[4] != '-' || s[7] != '-' || !ParseInt(s.substr(0, 4), y) ||
        !ParseInt(s.substr(5, 2), m) || !ParseInt(s.substr(8, 2), d) || m < 1 || m > 12 || d < 1 || d > 31)
        return {};
    return fmt::format("{}{}{}", y, m, d);
}

std::string GameCtrl::TodayString() {
    return DateString(AppConfig::Get().date);
}

void GameCtrl::UpdateLastGetSevenDayRewardTime() {
    std::string today = TodayString();
    if (today.empty()) {
        // Without a date a claim could never be told from the next day's; keep the last one.
        Log::Error("GameCtrl: the game has no valid date ({:?}); seven-day claim time not stored",
                   AppConfig::Get().date);
        return;
    }
    lastGetSevenDayRewardTime = today;
    Prefs().SetString(UConst::Key_SevenDayLastGetReward, lastGetSevenDayRewardTime);
}

// Compares with the string that UpdateLastGetSevenDayRewardTime stored, so a player who never
// claimed, with an empty string, counts as unclaimed on a valid date.
bool GameCtrl::IsGetCurSevenDayReward() const {
    std::string today = TodayString();
    // No date: count today as claimed, so the reward cannot be taken again and again.
    if (today.empty()) return true;
    return today == lastGetSevenDayRewardTime;
}

// The day only moves up; an equal or lower one is ignored and not written.
void GameCtrl::UpdateSevenRewardDay(int day) {
    if (curSevenRewardDay >= day) return;
    curSevenRewardDay = day;
    Prefs().SetInt(UConst::Key_SevenDayCur, curSevenRewardDay);
}

}  // namespace loo
