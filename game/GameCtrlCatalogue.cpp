// The level catalogue: 55 templates in play order, and the hats their gifts hand out.
#include <fmt/format.h>

#include <array>
#include <utility>

#include "game/GameCtrl.h"
#include "services/Localization.h"

namespace loo {

namespace {

// clang-format off
constexpr std::array<const char*, 55> kLevels = {
    "L_Guide",        "L_PushBoxGetPaper", "L_PushMountain",    "L_DownBridge",    "L_AlphaBox",
    "L_PushBoxAndJump", "L_TrafficLight",  "L_XX2",             "L_HitBallDown",   "L_XX00",
    "L_SecretPath",   "L_LevelId",         "L_Leave3Switch",    "L_ClickXXDownBall", "L_GoBack",
    "L_DragBanner",   "L_PushXX2",         "L_Mario",           "L_TopBanner",     "L_SoEasy",
    "L_FanJump",      "L_HitWall",         "L_AlphaPath2",      "L_Replay",        "L_Operate",
    "L_MoveCloud",    "L_TextPath",        "L_ThreeSwitch",     "L_RateUs",        "L_JumpOutScreen",
    "L_Bottom2Top",   "L_PushMe",          "L_DragTarget",      "L_Courage",       "L_ZhongBai",
    "L_3ColorBox",    "L_Mirror",          "L_OneDoor",         "L_TwoDoor",       "L_AlphaPushBox",
    "L_NoLongPress",  "L_AlphaPath3",      "L_ClickCreateBox",  "L_OneDoor2",      "L_5Jiao",
    "L_OneDoor3",     "L_JumpPlatform",    "L_TrueFalse",       "L_OneDoor4",      "L_OneDoor5",
    "L_3Balloon1",    "L_7Dian",           "L_DragUI",          "L_OneDoor6",      "L_3Balloon2",
};
// clang-format on

// In insertion order; the other hats come from rewarded videos.
constexpr std::array<std::pair<const char*, int>, 11> kLevelHats = {{
    {"L_AlphaBox", 0},
    {"L_Bottom2Top", 1},
    {"L_ClickXXDownBall", 2},
    {"L_GoBack", 4},
    {"L_HitBallDown", 9},
    {"L_MoveCloud", 10},
    {"L_Operate", 14},
    {"L_PushBoxGetPaper", 16},
    {"L_TextPath", 15},
    {"L_XX00", 6},
    {"L_XX2", 8},
}};

}  // namespace

// Rebuilds the catalogue from the two tables. Every container is cleared first, so a second call
// replaces the entries instead of appending to them.
void GameCtrl::BuildLevelCatalogue() {
    LevelHatDic.clear();
    levelHatOrder.clear();
    levelHatList.clear();
    // The map gives lookup by template name and iterates in sorted order; levelHatOrder separately
    // keeps the table's own order.
    for (auto& [name, hat] : kLevelHats) {
        LevelHatDic[name] = hat;
        levelHatOrder.push_back(name);
    }
    // Gives 0, 1, 2, 4, 9, 10, 14, 16, 15, 6, 8. GetVideoGiftHatId skips these ids, which leaves
    // 3, 5, 7, 11, 12, 13 and 17 for videos.
    for (auto& name : levelHatOrder) levelHatList.push_back(LevelHatDic[name]);

    levelDatas.clear();
    // Ids start at 1 while levelDatas is indexed from 0, so level N sits at index N - 1: "L_Guide"
    // is id 1 at index 0. The counter ends at 56, one past the last id.
    tempId = 1;
    Localization* loc = Localization::Instance();
    for (const char* name : kLevels) {
        LevelData d;
        d.id = tempId;
        // The tip key is built from the template name, "Tip_L_Guide" for the first level, so
        // renaming a template also means renaming its text key.
        d.tip = loc->GetString(fmt::format("Tip_{}", name));
        d.levelName = name;
        ++tempId;
        levelDatas.push_back(std::move(d));
    }
}

// Names come out in play order, so the name at index i belongs to level i + 1.
std::vector<std::string> GameCtrl::LevelNames() const {
    std::vector<std::string> out;
    out.reserve(levelDatas.size());
    for (auto& d : levelDatas) out.push_back(d.levelName);
    return out;
}

}  // namespace loo
