// The home screen and the level-select grid.
#include "game/UConst.h"
#include "tests/ui/GameSceneFixture.h"
#include "ui/LevelPanel.h"
#include "ui/StartPanel.h"

namespace loo::test {
namespace {

class Home : public GameScene {
protected:
    StartPanel* start() { return Panel<StartPanel>(ctrl->startPanel); }
    LevelPanel* levels() { return Panel<LevelPanel>(ctrl->levelPanel); }

    // The marks of tile `id` as "number lock pass gift" ("-" for hidden, "gift:no"/"gift:yes").
    std::string Marks(int id) {
        // Level ids start at 1 and the list at 0, so tile 1 is index 0. An id outside the grid
        // makes at() throw instead of reading past the list.
        LevelItem* t = levels()->levelItems.at(size_t(id - 1)).Get();
        std::string s = t->levelText->text().empty() ? "-" : t->levelText->text();
        s += Shown(t->lockObj) ? " lock" : " -";
        s += Shown(t->passMark) ? " pass" : " -";
        // The taken mark is looked at first, then the not-taken one. A gift shown with neither
        // gives "gift:?", which no expectation matches, so that state fails the test.
        if (!Shown(t->giftObj))
            s += " -";
        else
            s += Shown(t->giftGetObj) ? " gift:yes" : Shown(t->giftNoGetObj) ? " gift:no" : " gift:?";
        return s;
    }
};

TEST_F(Home, AFreshGameShowsPlayAndOnlyTheFirstTileOpen) {
    Open();
    EXPECT_TRUE(start()->IsShow());
    EXPECT_EQ(start()->startText->text(), "Play");
    EXPECT_EQ(start()->keyCountText->text(), "0");
    start()->button_level->Click();
    EXPECT_FALSE(start()->IsShow());
    ASSERT_TRUE(levels()->IsShow());
    // The count is of passed levels, one less than the highest unlocked: 0 of 55 at level 1, and 4
    // of 55 at level 5 in the next test.
    EXPECT_EQ(levels()->totalStarText->text(), "(0/55)");
    ASSERT_EQ(levels()->levelItems.size(), 55u);
    EXPECT_EQ(Marks(1), "1 - - -");
    // Level 2 does have a gift, as the next test shows, so this tile proves that the lock hides
    // both the number and the gift.
    EXPECT_EQ(Marks(2), "- lock - -") << "a locked level never shows its gift";
    EXPECT_EQ(Marks(55), "- lock - -");
}

TEST_F(Home, FiveUnlockedShowsFourPassedAndTheGiftsTaken) {
    // Progress is stored before Open, so the scene starts from it. With 5 unlocked, tiles 1 to 4
    // are passed, 5 is open and 6 onward are locked.
    store.SetInt(GameCtrl::KEY_CUR_GAME_LEVEL, 5);
    store.SetInt("LEVEL_GIFT_L_PushBoxGetPaper", 1);  // level 2's gift taken
    Open();
    EXPECT_EQ(start()->startText->text(), "Level5");
    ctrl->ShowLevelPanel();
    EXPECT_EQ(levels()->totalStarText->text(), "(4/55)");
    EXPECT_EQ(Marks(1), "1 - pass -");
    EXPECT_EQ(Marks(2), "2 - pass gift:yes");
    EXPECT_EQ(Marks(4), "4 - pass -");
    EXPECT_EQ(Marks(5), "5 - - gift:no") << "the current level: open, not passed";
    EXPECT_EQ(Marks(6), "- lock - -");
    // Shown again: the same tiles, marks recomputed.
    LevelItem* first = levels()->levelItems[0].Get();
    // Raising the maximum to 7 turns tile 6 from locked to passed. Leaving the panel and coming
    // back is what makes it work out the marks again.
    ctrl->SetMaxLevel(7, false);
    ctrl->ShowStartPanel();
    ctrl->ShowLevelPanel();
    EXPECT_EQ(levels()->levelItems.size(), 55u);
    // The same pointer as before shows that the tile was reused; a rebuilt grid could still have
    // 55 entries.
    EXPECT_EQ(levels()->levelItems[0].Get(), first);
    EXPECT_EQ(Marks(6), "6 - pass -");
}

TEST_F(Home, ALockedTileClicksAndDoesNothingAnOpenOnePlays) {
    // With 2 unlocked, index 1 is the open level 2 and index 2 is the locked level 3.
    store.SetInt(GameCtrl::KEY_CUR_GAME_LEVEL, 2);
    Open();
    ctrl->ShowLevelPanel();
    RunFrames(world, 1);  // the tiles bind their buttons
    // Level 2 is pointed at a test level, and this has to be done before the click that starts it.
    ctrl->levelDatas[1].levelName = "L_Test";
    LevelItem* locked = levels()->levelItems[2].Get();
    // The sound is counted from here, so button sounds from earlier in the test do not matter.
    int before = Playing("button");
    locked->button->Click();
    EXPECT_EQ(Playing("button"), before + 1);
    // A null level handle shows that the locked click started nothing, although it made its sound.
    EXPECT_EQ(ctrl->curGameLevel.Get(), nullptr);
    EXPECT_TRUE(levels()->IsShow());
    levels()->levelItems[1]->button->Click();
    ASSERT_NE(ctrl->curGameLevel.Get(), nullptr);
    EXPECT_EQ(ctrl->curLevelId, 2);
    EXPECT_EQ(ctrl->gameState, EGameState::Game);
    EXPECT_FALSE(levels()->IsShow());
    EXPECT_TRUE(ctrl->playPanel->IsShow());
}

TEST_F(Home, UnlockAllRaisesToTheLastLevelOnceOnly) {
    Open();
    GameObject* sw = start()->button_openAllLevel->gameObject();
    sw->SetActive(true);  // a development switch, hidden in the scene
    start()->button_openAllLevel->Click();
    EXPECT_EQ(ctrl->curMaxLevelId, 55);
    EXPECT_EQ(store.GetInt(GameCtrl::KEY_CUR_GAME_LEVEL, 0), 55);
    EXPECT_EQ(start()->startText->text(), "Level55");
    // At the maximum already, a second click must leave both the level and the label as they are.
    start()->button_openAllLevel->Click();
    EXPECT_EQ(ctrl->curMaxLevelId, 55);
    EXPECT_EQ(start()->startText->text(), "Level55");
}

TEST_F(Home, TheStartLabelAndButtonCapAtTheLastLevel) {
    // Both 0 and 1 give the plain "Play". From 2 on the number appears, and it is held at 55:
    // winning the last level stores 56, which must not be shown.
    struct Case {
        int max;
        const char* label;
    } cases[] = {{0, "Play"}, {1, "Play"}, {2, "Level2"}, {55, "Level55"}, {56, "Level55"}, {99, "Level55"}};
    for (auto& c : cases) EXPECT_EQ(StartPanel::StartLabel(c.max, 55, "Play"), c.label) << c.max;

    store.SetInt(GameCtrl::KEY_CUR_GAME_LEVEL, 56);  // every level won
    Open();
    // Index 54 is level 55, where the stored 56 has to end up once it is capped.
    ctrl->levelDatas[54].levelName = "L_Test";
    start()->button_start->Click();
    EXPECT_EQ(ctrl->curLevelId, 55);
    EXPECT_TRUE(ctrl->playPanel->IsShow());
}

TEST_F(Home, TheKeyCountFollowsEveryChangeWhileTheHomeScreenIsThere) {
    Open();
    ctrl->AddKey(3);
    EXPECT_EQ(start()->keyCountText->text(), "3");
    ctrl->UseKey(2);
    EXPECT_EQ(start()->keyCountText->text(), "1");
    // The subscription goes with the panel's object.
    start()->gameObject()->SetActive(false);
    // The count goes from 1 to 6 while the home screen is inactive, so its label must stay at 1.
    ctrl->AddKey(5);
    EXPECT_EQ(start()->keyCountText->text(), "1");
    start()->gameObject()->SetActive(true);
    // Active again, the label follows the next change and shows the full count, 6 + 1 = 7,
    // including the keys it missed.
    ctrl->AddKey(1);
    EXPECT_EQ(start()->keyCountText->text(), "7");
}

TEST_F(Home, TheAdSwitchOnlyFlipsItsLabel) {
    Open();
    start()->button_hideInterAds->gameObject()->SetActive(true);
    // The label offers what a click will do: turning ads off while they are on, and turning them
    // on once hideInterAds is set.
    EXPECT_EQ(start()->button_hideInterAdsText->text(), "关广告");
    start()->button_hideInterAds->Click();
    EXPECT_TRUE(ctrl->hideInterAds);
    EXPECT_EQ(start()->button_hideInterAdsText->text(), "开广告");
}

TEST_F(Home, TheBackButtonReturnsHome) {
    Open();
    ctrl->ShowLevelPanel();
    // A frame has to pass before the click, because the panel's buttons are bound then.
    RunFrames(world, 1);
    levels()->buttonMain->Click();
    EXPECT_TRUE(start()->IsShow());
    EXPECT_FALSE(levels()->IsShow());
    EXPECT_FALSE(Shown(levels()->buttonMore)) << "hidden when bound";
}

}  // namespace
}  // namespace loo::test
