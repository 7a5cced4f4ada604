#pragma once
// The game controller: the game state, the level catalogue, the live level and the
// unit's placement, the switches between the screens, and the player's progress
// (kept in memory here and in the save store).
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "actors/NPCAnimation.h"
#include "engine/core/Bind.h"
#include "engine/render/Sprite.h"
#include "game/GameEnums.h"
#include "game/GameLevel.h"
#include "game/LevelData.h"
#include "game/core/Singleton.h"
#include "ui/BasePanelUI.h"

namespace loo {

class UnitMovement;
class UnitAnimation;
class UnitHat;
class HUDText;
class HUDKeyIcon;

class GameCtrl : public Singleton<GameCtrl> {
    LOO_COMPONENT(GameCtrl, Behaviour)
public:
    static void Bind(TypeBuilder<GameCtrl>& b);

    using LoadLevelCallBack = std::function<void()>;

    // Stored keys of the progress.
    static constexpr const char* KEY_CUR_GAME_LEVEL = "CurGameLevel";
    static constexpr const char* KEY_KEY_COUNT = "GAME_KEY_COUNT";
    static constexpr int DEFAUT_KEY_COUNT = 0;
    static constexpr const char* KEY_CUR_HAT_ID = "CurHatID";
    static constexpr const char* KEY_HAVE_HATS = "Have_Hats";
    static constexpr const char* KEY_LEVEL_GIFT = "LEVEL_GIFT_{0}";
    // Where level templates live: "LevelV2/" + name.
    static constexpr const char* LEVEL_FOLDER = "LevelV2/";
    // Hats 0..17 exist.
    static constexpr int HAT_COUNT = 18;

    // Where the controller's ad requests go. The ad manager plugs itself in here;
    // an empty slot is logged and skipped.
    struct AdRequests {
        std::function<void()> loadInterAd;
        std::function<void()> loadRewardVideo;
        std::function<void()> showInterAd;
    };
    static AdRequests& Ads();

    // Per-run state.
    EGameState gameState = EGameState::None;
    int curLevelId = 0;
    std::string curLevelTemplateName;
    Ref<GameLevel> curGameLevel;
    bool gameResult = false;
    bool getGift = false;
    float resultAnimationTime = 1.5f;
    bool hideInterAds = false;
    int notShowInterTimes = 0;
    int tempId = 0;
    std::vector<LevelData> levelDatas;
    std::map<std::string, int> LevelHatDic;
    std::vector<std::string> levelHatOrder;  // LevelHatDic's keys in insertion order
    std::vector<int> levelHatList;
    std::vector<ShopData> shopDatas;

    // Progress mirrors (the save store holds the persistent side).
    int curMaxLevelId = 1;
    int keyCount = 0;
    int curHatId = -1;
    std::vector<int> haveHatList;
    int curSevenRewardDay = 0;
    std::string lastGetSevenDayRewardTime;
    bool haveNewHat = false;

    // Scene references.
    std::vector<SpriteRef> hatSprites;
    Ref<GameObject> uiBG;
    Ref<UnitHat> uiBGHat;
    Ref<GameObject> uiHatBg;
    Ref<Component> resultPanelBg;  // the result backdrop, a ResultPanelBg
    TransformRef uiUnit;
    TransformRef maTong;
    Ref<UnitMovement> curUnit;
    Ref<UnitAnimation> curUnitAnimation;
    Ref<UnitHat> curUnitHat;
    Ref<BasePanelUI> startPanel, levelPanel, playPanel, resultPanel, shopPanel, hatPanel, giftPanel,
        giftVideoPanel, settingPanel, pausePanel, infoPanel, tipPanel, tipPanel5Mao, joinUsPanel, skipPanel,
        sevenDayPanel;
    Ref<HUDText> hudText;
    Ref<HUDKeyIcon> hudKeyIcon;

    // Level lifecycle.
    void LoadLevel(int levelId, LoadLevelCallBack callBack);
    // The load steps after the catalogue: template "LevelV2/" + name played as level
    // `levelId`. New levels can be tried before they enter the catalogue, and tests
    // load their own templates. False when nothing was loaded.
    bool LoadLevelTemplate(int levelId, const std::string& templateName, LoadLevelCallBack callBack);
    void ResetCurLevel();
    void ReleaseCurLevel();
    void GameOver(bool result);
    void ShowResultPanel();
    void ShowInterAd();
    // The entry at 0-based `index`; nullptr outside the catalogue.
    const LevelData* GetLevelData(int index) const;
    int LevelCount() const { return int(levelDatas.size()); }
    // The level the home screen's start button plays: the highest unlocked, at most the last.
    int StartLevelId() const { return curMaxLevelId < LevelCount() ? curMaxLevelId : LevelCount(); }

    // Screens.
    void ShowStartPanel();
    void ShowLevelPanel();
    void ShowPlayPanel();
    void ShowShopPanel();
    void ShowInfoPanel();
    void ShowUIBG(bool show, EUIAnimationState state, Vec3 maTongPos, Vec3 unitPos);

    // Hats: an empty sprite for ids without one.
    SpriteRef GetHatSpriteByID(int id) const;
    SpriteRef GetCurHatSprite() const { return GetHatSpriteByID(curHatId); }

    // Progress.
    void InitMaxLevel();
    void InitKeyCount();
    void InitCurHat();
    void InitHaveHats();
    void InitSevenRewardDay();
    void InitLastGetSevenDayRewardTime();
    bool SetMaxLevel(int levelId, bool force);
    void ResetGame();
    bool UseKey(int count);
    void AddKey(int count);
    void SetCurHat(int hatId);
    void AddHaveHats(int hatId);
    int GetVideoGiftHatId() const;
    int GetLevelGift(const std::string& levelName) const;
    void SetLevelGift(const std::string& levelName, int gift);
    void UpdateLastGetSevenDayRewardTime();
    bool IsGetCurSevenDayReward() const;
    void UpdateSevenRewardDay(int day);
    // "{year}{month}{day}" without leading zeros from the game's date ("2024-11-05"
    // gives "2024115"); empty when the date is not a valid "YYYY-MM-DD".
    static std::string DateString(const std::string& isoDate);
    static std::string TodayString();

    // Read-only accessors.
    int GetCurHatId() const { return curHatId; }
    const std::vector<int>& GetHaveHatList() const { return haveHatList; }
    int GetCurMaxLevelId() const { return curMaxLevelId; }
    const std::string& GetCurLevelTemplateName() const { return curLevelTemplateName; }
    int GetCurSevenRewardDay() const { return curSevenRewardDay; }
    const std::string& GetLastGetSevenDayRewardTime() const { return lastGetSevenDayRewardTime; }
    int GetCurLevelId() const { return curLevelId; }
    int GetKeyCount() const { return keyCount; }
    bool GetGameResult() const { return gameResult; }
    const std::vector<LevelData>& GetLevelDatas() const { return levelDatas; }
    const std::vector<ShopData>& GetShopDatas() const { return shopDatas; }
    bool GetGetGift() const { return getGift; }
    void SetGetGift(bool v) { getGift = v; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Start-up: music, catalogue, shop offers, progress.
    void Init();
    void BuildLevelCatalogue();

private:
    // Bindable forms of the operations that take more than one argument.
    void LoadLevelOp(int levelId) { LoadLevel(levelId, nullptr); }
    bool RaiseMaxLevelOp(int levelId) { return SetMaxLevel(levelId, false); }
    std::vector<std::string> LevelNames() const;

    void StoreHaveHats();
    void ShowKeyChange(int change);
    void PlaceUnit();
    void ReportAnalytics(const char* what, int value);
    void HandOverResult();
    // A scene panel, or nullptr with a warning the first time it is missing.
    BasePanelUI* ScenePanel(const Ref<BasePanelUI>& p, const char* name);
    void HidePanel(const Ref<BasePanelUI>& p, const char* name);
    void ShowPanel(const Ref<BasePanelUI>& p, const char* name);

    std::set<std::string> m_missingReported;
    // Every object the level template made: level scripts may lift some out of
    // the level (flying brick pieces); they go when the level goes.
    std::vector<Ref<GameObject>> m_levelObjects;
};

}  // namespace loo
