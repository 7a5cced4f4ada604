// The level lifecycle of the controller: loading, release, restart, the end of a level.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "level/EventResult.h"
#include "tests/game/GameFixture.h"

namespace loo::test {
namespace {

using LevelLife = GameFixture;

TEST_F(LevelLife, StartEntersTheMenuWithTheWholeCatalogue) {
    Start();
    EXPECT_EQ(ctrl->gameState, EGameState::Menu);
    ASSERT_EQ(ctrl->LevelCount(), 55);
    const struct {
        int index;
        const char* name;
    } entries[] = {
        {0, "L_Guide"}, {4, "L_AlphaBox"}, {23, "L_Replay"}, {37, "L_OneDoor"}, {54, "L_3Balloon2"}};
    // Ids count from 1 and indexes from 0, so index 23 must hold id 24.
    for (auto& e : entries) {
        const LevelData* d = ctrl->GetLevelData(e.index);
        ASSERT_NE(d, nullptr) << e.index;
        EXPECT_EQ(d->levelName, e.name);
        EXPECT_EQ(d->id, e.index + 1);
    }
    // The last id used as an index is past the end: winning level 55 has no next level.
    EXPECT_EQ(ctrl->GetLevelData(55), nullptr);
    EXPECT_EQ(ctrl->GetLevelData(-1), nullptr);
    // The comparison is ordered, so 16 coming before 15 is part of what is checked.
    EXPECT_EQ(ctrl->levelHatList, (std::vector<int>{0, 1, 2, 4, 9, 10, 14, 16, 15, 6, 8}));
    EXPECT_EQ(ctrl->LevelHatDic.at("L_PushBoxGetPaper"), 16);
    ASSERT_EQ(ctrl->shopDatas.size(), 1u);
    EXPECT_EQ(ctrl->shopDatas[0].id, 1);
    EXPECT_EQ(ctrl->shopDatas[0].count, 1);
}

TEST_F(LevelLife, AFreshInstallPlaysLevelOneAndEveryLevelWonPlaysTheLast) {
    struct Case {
        // Numbers past the last level are brought back to it: 56 and 60 both give 55.
        int stored;  // 0: nothing stored
        int expect;
    } cases[] = {{0, 1}, {7, 7}, {55, 55}, {56, 55}, {60, 55}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.stored);
        SaveStore s;
        // Each case gets its own file, so a number stored by one cannot reach the next. The store
        // is declared before the world, so it outlives the controller that uses it.
        s.Open(dir / ("save" + std::to_string(c.stored) + ".db"));
        SetPrefs(&s);
        World w;
        if (c.stored) s.SetInt("CurGameLevel", c.stored);
        auto* g = w.CreateObject("GameCtrl")->AddComponent<GameCtrl>();
        RunFrames(w, 1);
        EXPECT_EQ(g->StartLevelId(), c.expect);
        // Id n sits at index n - 1. Only the template is swapped for the small test level; the id
        // stays the one under test.
        g->levelDatas[size_t(c.expect - 1)].levelName = "L_Test";
        g->LoadLevel(g->StartLevelId(), nullptr);
        EXPECT_EQ(g->curLevelId, c.expect);
        EXPECT_NE(g->curGameLevel.Get(), nullptr);
    }
    SetPrefs(&store);
}

TEST_F(LevelLife, LoadingPlacesTheUnitFacingRightAtTheStart) {
    Start();
    // Control and the animation's position are put wrong on purpose, so the checks below pass only
    // if loading resets them.
    unit->canControl = false;
    anim->transform()->SetLocalPosition({0.3f, 0, 0});
    int ran = 0;
    ctrl->levelDatas[2].levelName = "L_Test";
    ctrl->LoadLevel(3, [&] { ++ran; });
    ASSERT_NE(ctrl->curGameLevel.Get(), nullptr);
    // No frame has run since LoadLevel, so the callback must have been called before it returned.
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(ctrl->curLevelId, 3);
    EXPECT_EQ(ctrl->curLevelTemplateName, "L_Test");
    EXPECT_TRUE(unit->gameObject()->activeSelf());
    // Facing right is expressed by a mirrored x scale.
    EXPECT_EQ(unit->transform()->localScale(), (Vec3{-1, 1, 1}));
    EXPECT_EQ(unit->transform()->position(), (Vec3{-6.5f, -3, 0}));
    EXPECT_EQ(anim->transform()->localPosition(), (Vec3{0, 0.8f, 0}));
    EXPECT_TRUE(unit->canControl);
    // Loading does not start play: the callback does.
    EXPECT_EQ(ctrl->gameState, EGameState::Menu);
    EXPECT_EQ(ctrl->curGameLevel->gameObject()->name(), "L_Test(Clone)");
}

TEST_F(LevelLife, TwoLoadsLeaveOneLevelInstance) {
    Start();
    ASSERT_TRUE(Load(1));
    // A Ref gives null once its object is destroyed, where a plain pointer would dangle.
    Ref<GameLevel> first = ctrl->curGameLevel;
    ASSERT_TRUE(Load(2));
    // The first level is checked only after a frame, which gives its destruction time to complete.
    RunFrames(world, 1);
    EXPECT_EQ(first.Get(), nullptr);
    auto levels = world.FindObjectsOfType<GameLevel>(true);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0], ctrl->curGameLevel.Get());
    EXPECT_EQ(ctrl->curLevelId, 2);
}

TEST_F(LevelLife, ALevelThatCannotBeLoadedStopsCleanly) {
    Start();
    ASSERT_TRUE(Load(4));
    Ref<GameLevel> before = ctrl->curGameLevel;
    // Set so that the first failed load has something to clear.
    ctrl->getGift = true;
    int loads = 0;
    GameCtrl::Ads().loadInterAd = [&] { ++loads; };
    GameCtrl::Ads().loadRewardVideo = [&] { ++loads; };
    struct Case {
        // The first three ids lie outside 1 to 55. The last two cases use a valid id with a
        // template that cannot serve as a level.
        int id;
        const char* templateName;  // nullptr: the catalogue's own
    } cases[] = {{0, nullptr}, {56, nullptr}, {-3, nullptr}, {9, "L_NoSuchLevel"}, {9, "T_NoGameLevel"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.id);
        if (c.templateName) ctrl->levelDatas[size_t(c.id - 1)].levelName = c.templateName;
        int ran = 0;
        // A new capture for each case means every failure has to log a line of its own.
        LogCapture log;
        ctrl->LoadLevel(c.id, [&] { ++ran; });
        EXPECT_EQ(ran, 0);
        EXPECT_EQ(ctrl->curGameLevel.Get(), nullptr);
        EXPECT_FALSE(unit->gameObject()->activeSelf());
        EXPECT_FALSE(ctrl->getGift);
        EXPECT_EQ(ctrl->curLevelId, 4);  // the level loaded last
        EXPECT_FALSE(log.Lines().empty());
    }
    // Neither kind of ad may be requested for a level that did not load.
    EXPECT_EQ(loads, 0);
    RunFrames(world, 1);
    EXPECT_EQ(before.Get(), nullptr);  // the current level was released
    EXPECT_TRUE(world.FindObjectsOfType<GameLevel>(true).empty());
}

TEST_F(LevelLife, ReleaseSwitchesTheUnitBackOnForTheNextLevel) {
    Start();
    ASSERT_TRUE(Load(1, "T_NoControl"));
    RunFrames(world, 2);
    // Without these two checks the later ones would prove nothing, since both components might
    // have been enabled all along.
    ASSERT_FALSE(unit->enabled());  // the level took control away
    ASSERT_FALSE(anim->enabled());
    GameObject* platform = world.CreateObject("Platform");
    // Hangs the unit under another object, so that the release has a parent to detach it from.
    unit->transform()->SetParent(platform->transform());

    ctrl->ReleaseCurLevel();
    EXPECT_TRUE(unit->enabled());
    EXPECT_TRUE(anim->enabled());
    // The components are enabled again but the object itself stays inactive; the next load is what
    // activates it.
    EXPECT_FALSE(unit->gameObject()->activeSelf());
    EXPECT_EQ(unit->transform()->parent(), nullptr);

    ASSERT_TRUE(Load(2));
    RunFrames(world, 1);
    EXPECT_TRUE(unit->enabled());
    EXPECT_TRUE(anim->enabled());
    EXPECT_TRUE(unit->gameObject()->activeInHierarchy());
}

TEST_F(LevelLife, InterstitialsAreAskedForAtEveryFourthLevelEnd) {
    Start();
    std::vector<int> asked;
    int end = 0;
    // Captures end by reference, so each request records the number of the level end that caused
    // it.
    GameCtrl::Ads().showInterAd = [&] { asked.push_back(end); };
    ASSERT_TRUE(Load(1));
    for (end = 1; end <= 10; ++end) {
        ctrl->gameState = EGameState::GameOver;
        // Even ends are wins and odd ones losses, so both must count towards the four.
        ctrl->GameOver(end % 2 == 0);
    }
    EXPECT_EQ(asked, (std::vector<int>{4, 8}));
    // Ends 9 and 10 came after the request at 8, which leaves 2 on the counter.
    EXPECT_EQ(ctrl->notShowInterTimes, 2);
}

TEST_F(LevelLife, ResetDuringTheResultDelayCancelsTheResultScreen) {
    Start();
    ASSERT_TRUE(Load(1));
    ctrl->ShowPlayPanel();
    ctrl->gameState = EGameState::GameOver;
    ctrl->GameOver(true);
    // One second falls inside the delay before the result screen, so the reset happens while that
    // screen is still due.
    Seconds(1.0f);
    Ref<GameLevel> old = ctrl->curGameLevel;
    ctrl->ResetCurLevel();
    EXPECT_EQ(ctrl->gameState, EGameState::Game);
    EXPECT_FALSE(ctrl->gameResult);
    // Three seconds in all is well past the moment the screen would have come, so a result that
    // was not cancelled would show here.
    Seconds(2.0f);
    EXPECT_EQ(ctrl->gameState, EGameState::Game);
    EXPECT_EQ(old.Get(), nullptr);
    ASSERT_NE(ctrl->curGameLevel.Get(), nullptr);
    EXPECT_TRUE(ctrl->curGameLevel->gameObject()->activeSelf());
    EXPECT_EQ(ctrl->curLevelTemplateName, "L_Test");
    EXPECT_EQ(ctrl->curMaxLevelId, 1);  // no result screen, no unlock
    EXPECT_TRUE(unit->gameObject()->activeSelf());
}

TEST_F(LevelLife, TheResultScreenComesAfterTheDelayAndHidesLevelAndUnit) {
    Start();
    ASSERT_TRUE(Load(1));
    ctrl->gameState = EGameState::GameOver;
    ctrl->GameOver(true);
    // At 30 frames a second this is 42 frames and the next wait adds 6, which places the screen
    // between 1.4 and 1.6 seconds after the end.
    Seconds(1.4f);
    EXPECT_EQ(ctrl->gameState, EGameState::GameOver);
    Seconds(0.2f);
    EXPECT_EQ(ctrl->gameState, EGameState::Menu);
    ASSERT_NE(ctrl->curGameLevel.Get(), nullptr);  // kept until the next load
    EXPECT_FALSE(ctrl->curGameLevel->gameObject()->activeSelf());
    EXPECT_FALSE(unit->gameObject()->activeSelf());
    // No result panel in this scene: the win still unlocks the next level.
    EXPECT_EQ(ctrl->curMaxLevelId, 2);
    // The unlock must reach the save store as well as the controller's own field.
    EXPECT_EQ(store.GetInt("CurGameLevel", 0), 2);
}

TEST_F(LevelLife, AResultForAReleasedLevelIsLoggedNotFollowed) {
    Start();
    ASSERT_TRUE(Load(1));
    ctrl->gameState = EGameState::GameOver;
    ctrl->GameOver(false);
    // Unlike a reset, a release leaves the delayed result pending: it still runs, finds no level,
    // logs that and returns to the menu.
    ctrl->ReleaseCurLevel();
    // Started after the release, so only lines from the delayed result are captured.
    LogCapture log;
    Seconds(2.0f);
    EXPECT_EQ(ctrl->gameState, EGameState::Menu);
    EXPECT_TRUE(log.Contains("no live level"));
    EXPECT_EQ(ctrl->curMaxLevelId, 1);  // a loss unlocks nothing
}

TEST_F(LevelLife, ALossDuringTheWinAnimationChangesNothing) {
    Start();
    int asks = 0;
    GameCtrl::Ads().showInterAd = [&] { ++asks; };
    ASSERT_TRUE(Load(1));
    ctrl->ShowPlayPanel();
    auto* result = ctrl->curGameLevel->GetComponent<EventResult>();
    ASSERT_NE(result, nullptr);
    // Win changes the state at once, but gameResult follows only after the animation: still false
    // at 0.3 s, true by 0.9 s.
    result->Win();
    EXPECT_EQ(ctrl->gameState, EGameState::GameOver);
    Seconds(0.3f);
    // Falls between those two moments, when the state is already GameOver but no result is set.
    result->Lose();
    EXPECT_FALSE(ctrl->gameResult);  // the win is not declared yet, and the loss was refused
    EXPECT_EQ(ctrl->notShowInterTimes, 0);
    Seconds(0.6f);
    EXPECT_TRUE(ctrl->gameResult);
    // Had the refused loss been counted too, this would be 2.
    EXPECT_EQ(ctrl->notShowInterTimes, 1);  // one level end
    Seconds(2.0f);
    EXPECT_EQ(ctrl->gameState, EGameState::Menu);
    EXPECT_TRUE(ctrl->gameResult);
    EXPECT_EQ(ctrl->curMaxLevelId, 2);
}

TEST_F(LevelLife, TheUnitWalksIntoTheToiletAndWins) {
    Start();
    ASSERT_TRUE(Load(1));
    ASSERT_EQ(ctrl->gameState, EGameState::Game);
    bool won = false;
    // At most 180 frames, or six seconds. The state is not set by hand here, so only the unit's
    // walk can end the level.
    for (int f = 0; f < 30 * 6 && !won; ++f) {
        unit->Move(1);
        RunFrames(world, 1);
        won = ctrl->gameState == EGameState::GameOver;
    }
    ASSERT_TRUE(won) << "unit at x " << unit->transform()->position().x;
    // GameOver alone would also fit a loss, so the test waits for the result that follows it.
    Seconds(1.0f);
    EXPECT_TRUE(ctrl->gameResult);
}

}  // namespace
}  // namespace loo::test
