/*
 * Carries a play round from level load to result. A load by id looks the level up in the catalogue
 * and hands its template name to the template loader, which releases the old level, builds the new
 * one, places the shared player unit and then runs the caller's callback. GameOver stores the
 * result and starts a delay, after which ShowResultPanel hides the level and passes the result on.
 * The unit lives outside the levels and is switched off and reused between them. Ads go through
 * optional hooks.
 */
#include "game/GameCtrl.h"

#include "actors/UnitAnimation.h"
#include "actors/UnitHat.h"
#include "actors/UnitMovement.h"
#include "engine/core/Log.h"
#include "engine/template/Template.h"
#include "platform/UmengSDK.h"
#include "services/Localization.h"
#include "services/SoundManager.h"
#include "ui/HUDKeyIcon.h"
#include "ui/HUDText.h"
#include "ui/ResultPanel.h"
#include "ui/ResultPanelBg.h"

namespace loo {

// One set of hooks for the whole process, made on first use, so it does not depend on a live
// GameCtrl. Hooks may be unset, so the code here tests each one before calling.
GameCtrl::AdRequests& GameCtrl::Ads() {
    static AdRequests ads;
    return ads;
}

void GameCtrl::Bind(TypeBuilder<GameCtrl>& b) {
    b.state("gameState", &GameCtrl::gameState)
        .state("curLevelId", &GameCtrl::curLevelId)
        .state("curLevelTemplateName", &GameCtrl::curLevelTemplateName)
        .state("curGameLevel", &GameCtrl::curGameLevel)
        .state("gameResult", &GameCtrl::gameResult)
        .state("getGift", &GameCtrl::getGift)
        .field("resultAnimationTime", &GameCtrl::resultAnimationTime)
        .field("hideInterAds", &GameCtrl::hideInterAds)
        .state("notShowInterTimes", &GameCtrl::notShowInterTimes)
        .state("tempId", &GameCtrl::tempId)
        .readonly("levelNames", &GameCtrl::LevelNames)
        .state("levelHatList", &GameCtrl::levelHatList)
        .state("curMaxLevelId", &GameCtrl::curMaxLevelId)
        .state("keyCount", &GameCtrl::keyCount)
        .state("curHatId", &GameCtrl::curHatId)
        .state("haveHatList", &GameCtrl::haveHatList)
        .state("curSevenRewardDay", &GameCtrl::curSevenRewardDay)
        .state("lastGetSevenDayRewardTime", &GameCtrl::lastGetSevenDayRewardTime)
        .field("haveNewHat", &GameCtrl::haveNewHat)
        .field("hatSprites", &GameCtrl::hatSprites)
        .field("uiBG", &GameCtrl::uiBG)
        .field("uiBGHat", &GameCtrl::uiBGHat)
        .field("uiHatBg", &GameCtrl::uiHatBg)
        .field("resultPanelBg", &GameCtrl::resultPanelBg)
        .field("uiUnit", &GameCtrl::uiUnit)
        .field("maTong", &GameCtrl::maTong)
        .field("curUnit", &GameCtrl::curUnit)
        .field("curUnitAnimation", &GameCtrl::curUnitAnimation)
        .field("curUnitHat", &GameCtrl::curUnitHat)
        .field("startPanel", &GameCtrl::startPanel)
        .field("levelPanel", &GameCtrl::levelPanel)
        .field("playPanel", &GameCtrl::playPanel)
        .field("resultPanel", &GameCtrl::resultPanel)
        .field("shopPanel", &GameCtrl::shopPanel)
        .field("hatPanel", &GameCtrl::hatPanel)
        .field("giftPanel", &GameCtrl::giftPanel)
        .field("giftVideoPanel", &GameCtrl::giftVideoPanel)
        .field("settingPanel", &GameCtrl::settingPanel)
        .field("pausePanel", &GameCtrl::pausePanel)
        .field("infoPanel", &GameCtrl::infoPanel)
        .field("tipPanel", &GameCtrl::tipPanel)
        .field("tipPanel5Mao", &GameCtrl::tipPanel5Mao)
        .field("joinUsPanel", &GameCtrl::joinUsPanel)
        .field("skipPanel", &GameCtrl::skipPanel)
        .field("sevenDayPanel", &GameCtrl::sevenDayPanel)
        .field("hudText", &GameCtrl::hudText)
        .field("hudKeyIcon", &GameCtrl::hudKeyIcon)
        .op("LoadLevel", &GameCtrl::LoadLevelOp)
        .op("ResetCurLevel", &GameCtrl::ResetCurLevel)
        .op("ReleaseCurLevel", &GameCtrl::ReleaseCurLevel)
        .op("GameOver", &GameCtrl::GameOver)
        .op("ShowResultPanel", &GameCtrl::ShowResultPanel)
        .op("ShowInterAd", &GameCtrl::ShowInterAd)
        .op("ShowStartPanel", &GameCtrl::ShowStartPanel)
        .op("ShowLevelPanel", &GameCtrl::ShowLevelPanel)
        .op("ShowPlayPanel", &GameCtrl::ShowPlayPanel)
        .op("ShowShopPanel", &GameCtrl::ShowShopPanel)
        .op("ShowInfoPanel", &GameCtrl::ShowInfoPanel)
        .op("GetHatSpriteByID", &GameCtrl::GetHatSpriteByID)
        .op("GetCurHatSprite", &GameCtrl::GetCurHatSprite)
        .op("InitMaxLevel", &GameCtrl::InitMaxLevel)
        .op("InitKeyCount", &GameCtrl::InitKeyCount)
        .op("InitCurHat", &GameCtrl::InitCurHat)
        .op("InitHaveHats", &GameCtrl::InitHaveHats)
        .op("InitSevenRewardDay", &GameCtrl::InitSevenRewardDay)
        .op("InitLastGetSevenDayRewardTime", &GameCtrl::InitLastGetSevenDayRewardTime)
        .op("SetMaxLevel", &GameCtrl::RaiseMaxLevelOp)
        .op("ResetGame", &GameCtrl::ResetGame)
        .op("UseKey", &GameCtrl::UseKey)
        .op("AddKey", &GameCtrl::AddKey)
        .op("SetCurHat", &GameCtrl::SetCurHat)
        .op("AddHaveHats", &GameCtrl::AddHaveHats)
        .op("GetVideoGiftHatId", &GameCtrl::GetVideoGiftHatId)
        .op("GetLevelGift", &GameCtrl::GetLevelGift)
        .op("UpdateLastGetSevenDayRewardTime", &GameCtrl::UpdateLastGetSevenDayRewardTime)
        .op("IsGetCurSevenDayReward", &GameCtrl::IsGetCurSevenDayReward)
        .op("UpdateSevenRewardDay", &GameCtrl::UpdateSevenRewardDay)
        .op("SetGetGift", &GameCtrl::SetGetGift);
}

void GameCtrl::Awake() {
    SetInstance(this);
    // Level templates name the player's unit as "$unit".
    Ref<GameCtrl> self = this;
    // The unit is looked up at each call, so a template loaded later gets whatever curUnit names
    // then. With no controller or no unit the answer is null.
    Templates::SetNamedRef("unit", [self]() -> Object* {
        GameCtrl* c = self.Get();
        UnitMovement* u = c ? c->curUnit.Get() : nullptr;
        return u ? u->gameObject() : nullptr;
    });
}

void GameCtrl::OnDestroy() {
    // A newer controller may already have taken the instance and the "unit" name in its Awake; the
    // old one must not clear them.
    if (Peek() == this) {
        SetInstance(nullptr);
        Templates::SetNamedRef("unit", nullptr);
    }
}

void GameCtrl::Start() {
    gameState = EGameState::Menu;
    Init();
    ShowStartPanel();
}

void GameCtrl::Init() {
    SoundManager::Instance()->PlayMusic("bgm1", true, 0.2f);
    BuildLevelCatalogue();
    shopDatas.clear();
    shopDatas.push_back(ShopData{1, 0, 1, ""});
    InitMaxLevel();
    InitKeyCount();
    InitCurHat();
    InitHaveHats();
    InitSevenRewardDay();
    InitLastGetSevenDayRewardTime();
}

// Takes a zero-based index; anything outside the catalogue gives null. The pointer leads into
// levelDatas, so it must not be kept across a change to that vector.
const LevelData* GameCtrl::GetLevelData(int index) const {
    if (index < 0 || index >= int(levelDatas.size())) return nullptr;
    return &levelDatas[size_t(index)];
}

void GameCtrl::LoadLevel(int levelId, LoadLevelCallBack callBack) {
    // Level ids start at 1 and the catalogue at 0: level 1 reads entry 0, and id 0 becomes -1,
    // which GetLevelData refuses.
    const LevelData* data = GetLevelData(levelId - 1);
    if (!data) {
        getGift = false;
        gameResult = false;
        ReleaseCurLevel();
        Log::Warn("GameCtrl: no level {} in the catalogue of {}", levelId, levelDatas.size());
        return;
    }
    LoadLevelTemplate(levelId, data->levelName, std::move(callBack));
}

// Returns true once the level stands and the callback has run. Failure gives false without a
// callback, and the previous level is gone by then, as the release comes before the checks.
bool GameCtrl::LoadLevelTemplate(int levelId, const std::string& templateName, LoadLevelCallBack callBack) {
    getGift = false;
    gameResult = false;
    ReleaseCurLevel();
    if (templateName.empty()) return false;
    // templateName may be this very member, since ResetCurLevel passes it by reference, so nothing
    // above may clear it, ReleaseCurLevel included.
    curLevelTemplateName = templateName;

    std::vector<TemplateError> errors;
    InstantiateOptions opt;
    GameObject* root = Templates::Instantiate(world(), LEVEL_FOLDER + templateName, opt, &errors);
    if (!root) {
        Log::Error("GameCtrl: level template {}{} cannot be loaded", LEVEL_FOLDER, templateName);
        for (auto& e : errors) Log::Error("  {}", e.ToString());
        return false;
    }
    root->transform()->SetLocalPosition({0, 0, 0});
    GameLevel* level = root->GetComponent<GameLevel>();
    if (!level) {
        // Nothing to place the unit by: treat it like a template that cannot be loaded.
        Log::Error("GameCtrl: level template {}{} has no GameLevel at its root", LEVEL_FOLDER, templateName);
        world().DestroyImmediate(root);
        return false;
    }
    curGameLevel = level;
    // Lists the root and its descendants before the root is switched on and the callback runs.
    // ReleaseCurLevel uses the list to find parts that were later moved elsewhere. Objects spawned
    // afterwards are not in it.
    m_levelObjects.clear();
    for (std::vector<Transform*> stack{root->transform()}; !stack.empty();) {
        Transform* t = stack.back();
        stack.pop_back();
        m_levelObjects.emplace_back(t->gameObject());
        stack.insert(stack.end(), t->children().begin(), t->children().end());
    }
    root->SetActive(true);

    PlaceUnit();
    // Set after the build has succeeded, so a failed load keeps the earlier id. The callback below
    // already sees the new one.
    curLevelId = levelId;
    ReportAnalytics("StartLevel", levelId);
    if (callBack) callBack();

    if (Ads().loadInterAd)
        Ads().loadInterAd();
    else
        Log::Debug("GameCtrl: LoadInterAd skipped, no ad manager");  // needs SDKManager::LoadInterAd
    if (Ads().loadRewardVideo)
        Ads().loadRewardVideo();
    else
        Log::Debug("GameCtrl: LoadRewardVideo skipped, no ad manager");  // needs SDKManager::LoadRewardVideo
    return true;
}

// The start position comes from curGameLevel, so the loader must set that first. Without a unit
// the level still loads, with a warning.
void GameCtrl::PlaceUnit() {
    UnitMovement* unit = curUnit.Get();
    if (!unit) {
        Log::Warn("GameCtrl: no unit to place in {}", curLevelTemplateName);
        return;
    }
    unit->gameObject()->SetActive(true);
    unit->transform()->SetLocalScale({-1, 1, 1});  // facing right
    unit->transform()->SetPosition(curGameLevel->GetStartPos());
    if (UnitAnimation* anim = curUnitAnimation.Get())
        anim->transform()->SetLocalPosition({0, 0.8f, 0});
    else
        Log::Warn("GameCtrl: the unit has no animation object");
    unit->canControl = true;
    if (UnitHat* hat = curUnitHat.Get()) hat->UpdateHatSprite();
}

void GameCtrl::ReleaseCurLevel() {
    if (UnitMovement* unit = curUnit.Get()) {
        unit->gameObject()->SetActive(false);
        // Level scripts may have carried the unit on a moving part.
        unit->transform()->SetParent(nullptr, true);
        // A level may have switched the unit's movement or animation off; the next one starts with both on.
        unit->SetEnabled(true);
        if (UnitAnimation* anim = curUnitAnimation.Get()) anim->SetEnabled(true);
    }
    GameLevel* level = curGameLevel.Get();
    // The loop below still needs this pointer: it passes over objects that are inside the level,
    // which go with their parent, and destroys those moved out.
    if (level) world().Destroy(level->gameObject());
    // What was lifted out of the level goes with it (not the unit: it was never the level's).
    for (auto& r : m_levelObjects)
        if (GameObject* g = r.Get(); g && !g->IsDestroyed() && !(level && g->transform()->IsChildOf(level->transform())))
            world().Destroy(g);
    m_levelObjects.clear();
    curGameLevel = nullptr;
}

void GameCtrl::ResetCurLevel() {
    // Drops the result panel that GameOver may have scheduled; otherwise it would open over the
    // restarted level.
    CancelInvoke();
    // The template name comes first because a level may have been loaded by template name rather
    // than from the catalogue; the id is the fallback when no template was named yet.
    if (!curLevelTemplateName.empty())
        LoadLevelTemplate(curLevelId, curLevelTemplateName, nullptr);
    else
        LoadLevel(curLevelId, nullptr);
    gameState = EGameState::Game;
    ShowPanel(playPanel, "playPanel");
}

// Stores the result first, because ShowResultPanel reads it after resultAnimationTime has passed.
// The delay keeps the level in view after the unit was told. A missing unit costs a warning, and
// the result still goes through.
void GameCtrl::GameOver(bool result) {
    gameResult = result;
    UnitMovement* unit = curUnit.Get();
    if (result) {
        if (unit) unit->Success();
        ReportAnalytics("FinishLevel", curLevelId);
    } else {
        if (unit) unit->Failed();
        ReportAnalytics("FailLevel", curLevelId);
    }
    if (!unit) Log::Warn("GameCtrl: no unit to tell the result");
    ShowInterAd();
    Invoke("ShowResultPanel", resultAnimationTime);
}

void GameCtrl::ShowInterAd() {
    // Three calls pass between two ads. From 0 the counter goes to 1, 2 and 3 without an ad; the
    // fourth call finds 3, resets it and asks for one. The reset happens even when no hook is set.
    if (notShowInterTimes < 3) {
        ++notShowInterTimes;
        return;
    }
    notShowInterTimes = 0;
    if (Ads().showInterAd)
        Ads().showInterAd();
    else
        Log::Debug("GameCtrl: ShowInterAd skipped, no ad manager");  // needs SDKManager::ShowInterAd
}

void GameCtrl::ShowResultPanel() {
    HidePanel(levelPanel, "levelPanel");
    HidePanel(playPanel, "playPanel");
    gameState = EGameState::Menu;
    // The level is switched off here, not destroyed; it stays current until the next
    // ReleaseCurLevel.
    if (GameLevel* level = curGameLevel.Get())
        level->gameObject()->SetActive(false);
    else
        Log::Warn("GameCtrl: ShowResultPanel with no live level");
    // The cast gives null both for an empty reference and for an object of another type; either
    // case is warned about once per controller.
    if (auto* bg = dynamic_cast<ResultPanelBg*>(resultPanelBg.Get())) {
        bg->gameObject()->SetActive(true);
        bg->Show(gameResult);
    } else if (m_missingReported.insert("resultPanelBg").second) {
        Log::Warn("GameCtrl: no resultPanelBg in the scene; skipped");
    }
    if (UnitMovement* unit = curUnit.Get()) unit->gameObject()->SetActive(false);
    if (BasePanelUI* p = tipPanel.Get(); p && p->IsShow()) p->Hide();
    if (BasePanelUI* p = pausePanel.Get(); p && p->IsShow()) p->Hide();
    HandOverResult();
}

void GameCtrl::HandOverResult() {
    if (auto* panel = dynamic_cast<ResultPanel*>(resultPanel.Get())) {
        panel->ShowResult(gameResult);
        return;
    }
    // The result panel unlocks the next level; without one the win must still count.
    Log::Warn("GameCtrl: no ResultPanel in the scene; the result is recorded here");
    // Winning level 3 passes 4 on as the new maximum; a loss changes nothing.
    if (gameResult) SetMaxLevel(curLevelId + 1, false);
}

void GameCtrl::ReportAnalytics(const char* what, int value) {
    // Through the analytics adapter, made on first use when the ad manager did not.
    UmengSDK* a = UmengSDK::Instance();
    std::string id = std::to_string(value);
    // A string_view compares the characters; comparing the const char* pointers would depend on
    // where the literals are stored. A name matching none of the four is dropped without a report.
    std::string_view w = what;
    if (w == "StartLevel")
        a->StartLevel(id);
    else if (w == "FinishLevel")
        a->FinishLevel(id);
    else if (w == "FailLevel")
        a->FailLevel(id);
    else if (w == "PlayerLevel")
        a->PlayerLevel(value);
}

LOO_REGISTER(GameCtrl)

}  // namespace loo
