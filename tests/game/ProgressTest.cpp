// The player's progress: keys, defaults and formats in the save store.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/UConst.h"
#include "game/core/EventManager.h"
#include "services/Localization.h"
#include "tests/game/GameFixture.h"
#include "ui/HUDKeyIcon.h"
#include "ui/MessageTipUI.h"
#include "ui/UIManager.h"

namespace loo::test {
namespace {

using Progress = GameFixture;

// Start loads the controller's fields from store, so a test that needs an older save writes its
// keys before that call. Here nothing is stored: the level is 1, and hat -1 stands for none, since
// 0 is a real hat.
TEST_F(Progress, AFreshInstallReadsTheDefaults) {
    Start();
    EXPECT_EQ(ctrl->curMaxLevelId, 1);
    EXPECT_EQ(ctrl->keyCount, 0);
    EXPECT_EQ(ctrl->curHatId, -1);
    EXPECT_TRUE(ctrl->haveHatList.empty());
    EXPECT_EQ(ctrl->curSevenRewardDay, 0);
    EXPECT_EQ(ctrl->lastGetSevenDayRewardTime, "");
    EXPECT_FALSE(ctrl->haveNewHat);
    EXPECT_FALSE(ctrl->IsGetCurSevenDayReward());
    EXPECT_EQ(ctrl->GetLevelGift("L_Guide"), 0);
    for (const char* key :
         {"CurGameLevel", "GAME_KEY_COUNT", "CurHatID", "Have_Hats", "curRewardDay", "lastGetReward"})
        EXPECT_FALSE(store.HasKey(key)) << key;  // reading writes nothing
}

TEST_F(Progress, StoredValuesAreReadUnderTheirKeys) {
    store.SetInt("CurGameLevel", 12);
    store.SetInt("GAME_KEY_COUNT", 7);
    store.SetInt("CurHatID", 16);
    store.SetString("Have_Hats", "3,0,16,");
    store.SetInt("curRewardDay", 4);
    store.SetString("lastGetReward", "2024114");
    // The key is LEVEL_GIFT_ plus the level's name; a level without a key, such as L_XX2, reads 0.
    store.SetInt("LEVEL_GIFT_L_AlphaBox", 1);
    Start();
    EXPECT_EQ(ctrl->curMaxLevelId, 12);
    EXPECT_EQ(ctrl->keyCount, 7);
    EXPECT_EQ(ctrl->curHatId, 16);
    EXPECT_EQ(ctrl->haveHatList, (std::vector<int>{3, 0, 16}));
    EXPECT_EQ(ctrl->curSevenRewardDay, 4);
    EXPECT_EQ(ctrl->lastGetSevenDayRewardTime, "2024114");
    EXPECT_EQ(ctrl->GetLevelGift("L_AlphaBox"), 1);
    EXPECT_EQ(ctrl->GetLevelGift("L_XX2"), 0);
}

TEST_F(Progress, KeysAreSpentOnlyWhenThereAreEnough) {
    Start();
    GameObject* hudGo = world.CreateObject("HUDKeyIcon");
    auto* hud = hudGo->AddComponent<HUDKeyIcon>();
    GameObject* label = world.CreateObject("Num", hudGo->transform());
    hud->rectRoot = RectTransform::Ensure(label);
    hud->numText = label->AddComponent<Text>();
    ctrl->hudKeyIcon = hud;
    int pushes = 0;
    GameObject* listener = world.CreateObject("StartPanel");
    PeloEvent::EventManager::Instance()->Register(
        UConst::Event_Update_Key_Count,
        {listener, "Count", [&](const Object* sender, const PeloEvent::Event& e) {
             // The event is a bare signal without sender or arguments, so a listener has to get
             // the new count from the controller.
             EXPECT_EQ(sender, nullptr);
             EXPECT_TRUE(e.eventArgs.args.empty());
             ++pushes;
         }});
    // The icon shows the signed change, not the total: +2, then -2. Spending exactly what is there
    // succeeds and leaves 0.
    ctrl->AddKey(2);
    EXPECT_EQ(store.GetInt("GAME_KEY_COUNT", -1), 2);
    EXPECT_EQ(hud->numText->text(), "+2");
    EXPECT_TRUE(ctrl->UseKey(2));
    EXPECT_EQ(hud->numText->text(), "-2");
    EXPECT_EQ(ctrl->keyCount, 0);
    EXPECT_EQ(store.GetInt("GAME_KEY_COUNT", -1), 0);
    EXPECT_EQ(pushes, 2);

    ctrl->AddKey(1);
    LogCapture log;
    // One key against a price of two: the call refuses without touching count, save or icon, and
    // only logs and shows the tip.
    EXPECT_FALSE(ctrl->UseKey(2));
    EXPECT_EQ(ctrl->keyCount, 1);
    EXPECT_EQ(store.GetInt("GAME_KEY_COUNT", -1), 1);
    EXPECT_EQ(pushes, 3);  // the refusal pushes nothing
    EXPECT_EQ(hud->numText->text(), "+1");
    EXPECT_TRUE(log.Contains("not enough keys"));
    auto* tip = UIManager::Instance()->GetPanel<MessageTipUI>("MessageTipUI");
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->IsShow());
    ASSERT_NE(tip->content.Get(), nullptr);
    EXPECT_EQ(tip->content->text(), Localization::Instance()->GetString("coin_noenough"));
}

// The result says whether the level rose, not whether something was stored: forcing 7 to 1 writes
// the key but returns false, and so does forcing 1 to 1. Unforced, 7 after 7 is no rise and writes
// nothing.
TEST_F(Progress, TheHighestLevelOnlyRisesUnlessForced) {
    Start();
    struct Case {
        int before, levelId;
        bool force;
        bool result;
        int after;
        bool stores;
    } cases[] = {
        {7, 5, false, false, 7, false}, {7, 7, false, false, 7, false}, {7, 8, false, true, 8, true},
        {7, 1, true, false, 1, true},   {1, 1, true, false, 1, true},   {55, 56, false, true, 56, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " -> " << c.levelId << (c.force ? " forced" : ""));
        // The key is removed first, so its presence afterwards proves that this call wrote it; the
        // starting level is set in memory only.
        store.DeleteKey("CurGameLevel");
        ctrl->curMaxLevelId = c.before;
        EXPECT_EQ(ctrl->SetMaxLevel(c.levelId, c.force), c.result);
        EXPECT_EQ(ctrl->curMaxLevelId, c.after);
        EXPECT_EQ(store.HasKey("CurGameLevel"), c.stores);
        if (c.stores) {
            EXPECT_EQ(store.GetInt("CurGameLevel", 0), c.after);
        }
    }
    // Deleting the save resets the level only.
    ctrl->curMaxLevelId = 9;
    ctrl->AddKey(3);
    ctrl->AddHaveHats(5);
    ctrl->ResetGame();
    EXPECT_EQ(store.GetInt("CurGameLevel", 0), 1);
    EXPECT_EQ(ctrl->keyCount, 3);
    EXPECT_EQ(ctrl->haveHatList, (std::vector<int>{5}));
}

TEST_F(Progress, OwnedHatsAreKeptInOrderWithTrailingCommas) {
    Start();
    ctrl->AddHaveHats(3);
    ctrl->AddHaveHats(0);
    EXPECT_EQ(store.GetString("Have_Hats"), "3,0,");
    EXPECT_TRUE(ctrl->haveNewHat);

    ctrl->haveNewHat = false;
    store.SetString("Have_Hats", "marker");  // shows whether the next call writes
    // A hat already owned changes neither the save nor haveNewHat.
    ctrl->AddHaveHats(3);
    EXPECT_EQ(store.GetString("Have_Hats"), "marker");
    EXPECT_FALSE(ctrl->haveNewHat);
    // The marker is no list of ids and would load as an empty one.
    store.SetString("Have_Hats", "3,0,");

    ctrl->InitHaveHats();  // as after a restart
    EXPECT_EQ(ctrl->haveHatList, (std::vector<int>{3, 0}));

    // 0 is a hat and -1 is none, and both are stored. The fallback 99 would reveal a key that was
    // not written.
    ctrl->SetCurHat(0);
    EXPECT_EQ(store.GetInt("CurHatID", 99), 0);
    ctrl->SetCurHat(-1);
    EXPECT_EQ(store.GetInt("CurHatID", 99), -1);
}

// The text is split at commas, and a piece is dropped unless all of it is an integer, so 1.5 and
// 2x vanish rather than turn into 1 and 2. Duplicates stay: 7,7, loads as two entries.
TEST_F(Progress, ADamagedHatListSkipsWhatDoesNotParse) {
    Start();
    struct Case {
        const char* stored;
        std::vector<int> loaded;
    } cases[] = {
        {"3,,x,5", {3, 5}}, {"", {}}, {",,,", {}}, {"12", {12}}, {"7,7,", {7, 7}}, {"1.5,2x,4,", {4}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.stored);
        store.SetString("Have_Hats", c.stored);
        ctrl->InitHaveHats();
        EXPECT_EQ(ctrl->haveHatList, c.loaded);
    }
    store.SetString("Have_Hats", "3,,x,5");
    ctrl->InitHaveHats();
    ctrl->AddHaveHats(9);
    EXPECT_EQ(store.GetString("Have_Hats"), "3,5,9,");  // rewritten from the parsed list
}

// Each call offers a hat that is not owned yet, so the hat must be added before asking again; -1
// ends the walk. From a fresh save the ids come in rising order.
TEST_F(Progress, VideoHatsAreTheOnesNoLevelGives) {
    Start();
    std::vector<int> given;
    for (int id = ctrl->GetVideoGiftHatId(); id != -1; id = ctrl->GetVideoGiftHatId()) {
        given.push_back(id);
        ctrl->AddHaveHats(id);
        // Stops the loop if a hat already owned were offered again.
        ASSERT_LT(given.size(), 20u);
    }
    EXPECT_EQ(given, (std::vector<int>{3, 5, 7, 11, 12, 13, 17}));
}

TEST_F(Progress, LevelGiftsHaveOneKeyPerLevel) {
    Start();
    ctrl->SetLevelGift("L_AlphaBox", 1);
    EXPECT_EQ(store.GetInt("LEVEL_GIFT_L_AlphaBox", 0), 1);
    EXPECT_EQ(ctrl->GetLevelGift("L_AlphaBox"), 1);
    EXPECT_EQ(ctrl->GetLevelGift("L_Guide"), 0);
}

TEST_F(Progress, TheSevenDayRewardIsClaimedOncePerDate) {
    Start();
    // True means today's reward is already taken, so false leaves the claim open.
    EXPECT_FALSE(ctrl->IsGetCurSevenDayReward());
    // A claim, as the seven-day panel makes it.
    ctrl->UpdateLastGetSevenDayRewardTime();
    // This counter is separate from the claim date: it moves from 0 to 1 here and ignores a value
    // that is not higher.
    ctrl->UpdateSevenRewardDay(ctrl->curSevenRewardDay + 1);
    EXPECT_EQ(store.GetString("lastGetReward"), "2024115");
    EXPECT_EQ(store.GetInt("curRewardDay", 0), 1);
    EXPECT_TRUE(ctrl->IsGetCurSevenDayReward());  // no second claim today

    ctrl->UpdateSevenRewardDay(1);  // never falls or repeats
    ctrl->UpdateSevenRewardDay(0);
    EXPECT_EQ(ctrl->curSevenRewardDay, 1);

    AppConfig next;
    next.date = "2024-11-06";
    AppConfig::Set(next);
    // The new date gives 2024116, which no longer equals the stored 2024115, so the reward opens
    // again.
    EXPECT_FALSE(ctrl->IsGetCurSevenDayReward());
    ctrl->UpdateLastGetSevenDayRewardTime();
    EXPECT_EQ(ctrl->lastGetSevenDayRewardTime, "2024116");
}

// Year, month and day are joined as plain numbers: 2024-01-01 becomes 2024, 1 and 1, so 202411. A
// one-digit month such as 2024-1-05, month 13 and empty input all give an empty string.
TEST_F(Progress, DatesAreWrittenWithoutLeadingZeros) {
    const struct {
        const char* iso;
        const char* stored;
    } cases[] = {
        {"2024-11-05", "2024115"},
        {"2024-01-01", "202411"},
        {"2025-12-31", "20251231"},
        {"2024-1-05", ""},
        {"", ""},
        {"2024-13-01", ""},
    };
    for (auto& c : cases) EXPECT_EQ(GameCtrl::DateString(c.iso), c.stored) << c.iso;
}

TEST_F(Progress, WithoutADateNoClaimIsOffered) {
    AppConfig::Set({});
    Start();
    LogCapture log;
    // Without a date the answer is the same as for a reward already taken, which keeps the claim
    // closed, and the update below writes no key.
    EXPECT_TRUE(ctrl->IsGetCurSevenDayReward());
    ctrl->UpdateLastGetSevenDayRewardTime();
    EXPECT_FALSE(store.HasKey("lastGetReward"));
    EXPECT_TRUE(log.Contains("no valid date"));
}

TEST_F(Progress, HatSpritesAreNoneOutsideTheList) {
    Start();
    // 18 entries make 0 to 17 the valid ids; -1 and 18 lie just outside and must give an empty
    // sprite. GetCurHatSprite ends the same way while curHatId is -1.
    ctrl->hatSprites.assign(18, SpriteRef{});
    ctrl->hatSprites[0].path = "Art/Hat0";
    ctrl->hatSprites[17].path = "Art/Hat17";
    EXPECT_TRUE(ctrl->GetHatSpriteByID(-1).empty());
    EXPECT_TRUE(ctrl->GetHatSpriteByID(18).empty());
    EXPECT_TRUE(ctrl->GetHatSpriteByID(5).empty());  // an empty entry
    EXPECT_EQ(ctrl->GetHatSpriteByID(17).path, "Art/Hat17");
    EXPECT_TRUE(ctrl->GetCurHatSprite().empty());  // no hat worn
    ctrl->SetCurHat(0);
    EXPECT_EQ(ctrl->GetCurHatSprite().path, "Art/Hat0");
}

}  // namespace
}  // namespace loo::test
