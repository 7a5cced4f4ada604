// The play, hint, skip and pause panels during a level.
#include "actors/ButtonPress.h"
#include "actors/UnitMovement.h"
#include "game/UConst.h"
#include "game/core/EventManager.h"
#include "platform/SDKManager.h"
#include "tests/ui/GameSceneFixture.h"
#include "ui/PausePanel.h"
#include "ui/PlayPanel.h"
#include "ui/ResultPanel.h"
#include "ui/SkipPanel.h"
#include "ui/TipPanel.h"
#include "ui/TipPanel5Mao.h"

namespace loo::test {
namespace {

// Typed access to the panels the controller holds. The accessors read ctrl, so they work only
// after PlayLevel or Open has run.
class InLevel : public GameScene {
protected:
    PlayPanel* play() { return Panel<PlayPanel>(ctrl->playPanel); }
    TipPanel* tip() { return Panel<TipPanel>(ctrl->tipPanel); }
    SkipPanel* skip() { return Panel<SkipPanel>(ctrl->skipPanel); }
    PausePanel* pause() { return Panel<PausePanel>(ctrl->pausePanel); }

    void PlayLevel(int id, const std::string& name = "L_Test") {
        Open();
        Play(id, name);
        RunFrames(world, 1);
    }
    // Lets the preloaded reward video arrive, presses the button, watches the video.
    void WatchVideoAfter(Button* b) {
        // One second outlasts the fixture's ad latency of 0.5 s, so the video is ready when the
        // button is pressed.
        Seconds(1);
        b->Click();
        ASSERT_TRUE(platform.ads().IsShowing());
        platform.ads().Watch();
        // The caller checks the reward after these two frames, not straight after the video ends.
        RunFrames(world, 2);
    }
};

TEST_F(InLevel, TheLevelNameAndControlsShowInAnOrdinaryLevel) {
    PlayLevel(7);
    EXPECT_TRUE(play()->IsShow());
    EXPECT_EQ(play()->levelText->text(), "Level 7");
    EXPECT_FALSE(Shown(play()->levelIdBtn));
    EXPECT_EQ(ctrl->gameState, EGameState::Game);
}

TEST_F(InLevel, InTheLevelIdLevelTheNameCountsUpToTheTrueNumber) {
    PlayLevel(7);
    // The panel picks its way of showing the name from this template name when it is shown, hence
    // the second Show.
    ctrl->curLevelTemplateName = "L_LevelId";  // the level's own template is not built yet
    play()->Show();
    EXPECT_EQ(play()->levelText->text(), "Level1");
    ASSERT_TRUE(Shown(play()->levelIdBtn));
    int pushed = 0;
    PeloEvent::EventHandler h{nullptr, "count", [&](const Object*, const PeloEvent::Event&) { ++pushed; }};
    PeloEvent::EventManager::Instance()->Register(UConst::Event_LevelId, h);
    // The name starts at 1 and each click adds one, so five clicks reach 6, still short of the
    // level's id 7. The sixth click reaches 7, which raises the event once, plays the sound and
    // removes the button.
    for (int i = 0; i < 5; ++i) play()->levelIdBtn->Click();
    EXPECT_EQ(play()->levelText->text(), "Level6");
    EXPECT_EQ(pushed, 0);
    play()->levelIdBtn->Click();
    EXPECT_EQ(play()->levelText->text(), "Level7");
    EXPECT_EQ(pushed, 1);
    EXPECT_EQ(Playing("PickFlag"), 1);
    EXPECT_FALSE(Shown(play()->levelIdBtn));
}

// Follows isGetTip through one attempt: a video closed early leaves it false, a watched one sets
// it, reopening the hint keeps it, and a replay clears it so that the hint is locked again.
TEST_F(InLevel, TheHintIsBoughtKeptAndLockedAgainAfterARestart) {
    PlayLevel(3);
    play()->buttonTip->Click();
    ASSERT_TRUE(tip()->IsShow());
    EXPECT_TRUE(Shown(tip()->lockImage));
    EXPECT_TRUE(Shown(tip()->freeTipButton));
    EXPECT_FALSE(Shown(tip()->tipText));
    EXPECT_EQ(tip()->freeTipButtonText->text(), "Watch a video for the hint");

    // A video closed early pays nothing.
    Seconds(1);
    tip()->freeTipButton->Click();
    ASSERT_TRUE(platform.ads().IsShowing());
    // Closing before the end is the unpaid way out: the flag stays false and the text stays
    // hidden.
    platform.ads().CloseShown();
    RunFrames(world, 2);
    EXPECT_FALSE(play()->isGetTip);
    EXPECT_FALSE(Shown(tip()->tipText));

    WatchVideoAfter(tip()->freeTipButton.Get());
    EXPECT_TRUE(play()->isGetTip);
    EXPECT_TRUE(tip()->IsShow());
    EXPECT_TRUE(Shown(tip()->tipText));
    EXPECT_FALSE(Shown(tip()->lockImage));

    // Closed and opened again in the same attempt: shown at once.
    tip()->closeBtn->Click();
    EXPECT_FALSE(tip()->IsShow());
    play()->buttonTip->Click();
    EXPECT_TRUE(Shown(tip()->tipText));
    tip()->Hide();

    // A replay begins a new attempt, so the hint that was paid for is locked once more.
    play()->buttonReplay->Click();
    EXPECT_FALSE(play()->isGetTip);
    play()->buttonTip->Click();
    EXPECT_TRUE(Shown(tip()->lockImage));
    EXPECT_FALSE(Shown(tip()->tipText));
}

TEST_F(InLevel, TheFiveJiaoLevelAsksItsQuestionInstead) {
    PlayLevel(45, "L_5Jiao_Test");
    // The hint button looks at this name when clicked, so changing it after loading is enough to
    // bring up the question instead of the hint panel.
    ctrl->curLevelTemplateName = "L_5Jiao";  // the level's own template is not built yet
    auto* q = Panel<TipPanel5Mao>(ctrl->tipPanel5Mao);
    int pushed = 0;
    PeloEvent::EventHandler h{nullptr, "count", [&](const Object*, const PeloEvent::Event&) { ++pushed; }};
    PeloEvent::EventManager::Instance()->Register(UConst::Event_Get5Mao, h);
    // Playing counts channels that are sounding at this moment, so the test compares the count
    // before and after the click rather than expecting zero.
    int clicks = Playing("button");
    play()->buttonTip->Click();
    EXPECT_EQ(Playing("button"), clicks) << "no click sound";
    ASSERT_TRUE(q->IsShow());
    EXPECT_FALSE(tip()->IsShow());
    RunFrames(world, 1);
    EXPECT_EQ(q->okBtnText->text(), "Yes");
    // The answer raises the event once and closes the question.
    q->okButton->Click();
    EXPECT_EQ(pushed, 1);
    EXPECT_FALSE(q->IsShow());
}

TEST_F(InLevel, ReplaysCountUntilTheNextLevelIsEntered) {
    PlayLevel(3);
    // levelDatas counts from zero, so index 3 is level 4. It gets a template that loads, or the
    // Next button would have no level to enter.
    ctrl->levelDatas[3].levelName = "L_Test";
    for (int i = 0; i < 3; ++i) play()->buttonReplay->Click();
    EXPECT_EQ(play()->replayCount, 3);
    EXPECT_TRUE(play()->IsShow());
    // The state is set by hand before GameOver, standing in for the unit that would end the level
    // in play.
    ctrl->gameState = EGameState::GameOver;
    ctrl->GameOver(true);
    // The result appears after a delay; 1.6 s is 48 frames, enough for it to be up.
    Seconds(1.6f);
    auto* result = Panel<ResultPanel>(ctrl->resultPanel);
    ASSERT_TRUE(result->IsShow());
    result->buttonNext->Click();
    EXPECT_EQ(ctrl->curLevelId, 4);
    // Three replays of level 3 were counted, and entering level 4 starts again at zero.
    EXPECT_EQ(play()->replayCount, 0);
    EXPECT_TRUE(play()->IsShow());
    EXPECT_FALSE(result->IsShow());
}

// A skip costs two keys. With fewer the panel offers the video, with two or more the skip, and the
// two buttons do not show together.
TEST_F(InLevel, TheSkipPanelOffersWhatTheKeysAllow) {
    PlayLevel(3);
    ctrl->levelDatas[3].levelName = "L_Test";
    struct Case {
        int keys;
        bool skip, free;
    } cases[] = {{0, false, true}, {1, false, true}, {2, true, false}, {5, true, false}};
    for (auto& c : cases) {
        // The count is written straight into the controller, and the following Show makes the
        // panel choose its buttons from it.
        ctrl->keyCount = c.keys;
        skip()->Show();
        EXPECT_EQ(Shown(skip()->buttonSkip), c.skip) << c.keys;
        EXPECT_EQ(Shown(skip()->buttonFreeKey), c.free) << c.keys;
        skip()->Hide();
    }
    // The video refreshes the panel and grants nothing.
    ctrl->keyCount = 1;
    play()->buttonSkip->Click();
    ASSERT_TRUE(skip()->IsShow());
    WatchVideoAfter(skip()->buttonFreeKey.Get());
    EXPECT_EQ(ctrl->keyCount, 1);
    EXPECT_TRUE(Shown(skip()->buttonFreeKey));

    ctrl->keyCount = 2;
    // Starts from a nonzero count so that the reset by the skip can be seen.
    play()->replayCount = 2;
    skip()->Show();
    skip()->buttonSkip->Click();
    // Two keys less the price of two leaves none; the skip also enters level 4 and unlocks it.
    EXPECT_EQ(ctrl->keyCount, 0);
    EXPECT_EQ(ctrl->curLevelId, 4);
    EXPECT_EQ(ctrl->curMaxLevelId, 4);
    EXPECT_EQ(play()->replayCount, 0);
    EXPECT_TRUE(play()->IsShow());
    EXPECT_FALSE(skip()->IsShow());
}

// Level 55 is the last, so there is nothing to skip to. The keys, the unlocked level and the open
// panel must stay as they were. The unlocked level is 1 because the save is empty and entering a
// level directly does not unlock it.
TEST_F(InLevel, SkippingTheLastLevelSpendsNothing) {
    PlayLevel(55);
    ctrl->keyCount = 3;
    skip()->Show();
    skip()->buttonSkip->Click();
    EXPECT_EQ(ctrl->keyCount, 3);
    EXPECT_EQ(ctrl->curMaxLevelId, 1);
    EXPECT_EQ(ctrl->curLevelId, 55);
    EXPECT_TRUE(skip()->IsShow());
}

// The price is charged only when the next level really loads. With two keys and a template name
// that does not exist, both keys remain and a level is still loaded.
TEST_F(InLevel, SkippingToALevelThatCannotLoadSpendsNothing) {
    PlayLevel(3);  // level 4's template is not there
    ctrl->levelDatas[3].levelName = "L_NoSuchLevel";
    ctrl->keyCount = 2;
    skip()->Show();
    skip()->buttonSkip->Click();
    EXPECT_EQ(ctrl->keyCount, 2);
    EXPECT_NE(ctrl->curGameLevel.Get(), nullptr);
}

// Checks which buttons the pause panel shows when opened from play, that the level goes on running
// behind it, and that the sound button switches sound and music together.
TEST_F(InLevel, PauseFromPlayOffersContinueReplayAndHome) {
    PlayLevel(3);
    play()->buttonSetting->Click();
    ASSERT_TRUE(pause()->IsShow());
    EXPECT_EQ(pause()->openFromUI, EUIType::Play);
    EXPECT_TRUE(Shown(pause()->continueBtn));
    EXPECT_TRUE(Shown(pause()->replayBtn));
    EXPECT_TRUE(Shown(pause()->mainBtn));
    EXPECT_FALSE(Shown(pause()->levelBtn));
    EXPECT_FALSE(Shown(pause()->emailBtn));
    EXPECT_EQ(ctrl->gameState, EGameState::Game) << "pausing does not stop the level";
    EXPECT_EQ(world.time().timeScale, 1);

    SoundManager* sound = SoundManager::Instance();
    ASSERT_TRUE(sound->soundOpen);
    EXPECT_EQ(pause()->buttonAudioImage->sprite, pause()->spriteAudioOpen);
    // One click turns off both flags and swaps the icon, and the next click turns both on again.
    pause()->soundBtn->Click();
    EXPECT_FALSE(sound->soundOpen);
    EXPECT_FALSE(sound->musicOpen);
    EXPECT_EQ(pause()->buttonAudioImage->sprite, pause()->spriteAudioClose);
    pause()->soundBtn->Click();
    EXPECT_TRUE(sound->soundOpen);
    EXPECT_TRUE(sound->musicOpen);

    // A replay from the pause panel adds to the same count as the play panel's own button.
    pause()->replayBtn->Click();
    EXPECT_EQ(play()->replayCount, 1);
    EXPECT_FALSE(pause()->IsShow());
    play()->buttonSetting->Click();
    pause()->continueBtn->Click();
    EXPECT_FALSE(pause()->IsShow());
    EXPECT_TRUE(play()->IsShow());
}

// Leaves for the home screen while the result is still waiting to appear. The delayed result must
// be dropped, or it would open over the menu and unlock a level.
TEST_F(InLevel, HomeFromPauseCancelsAPendingResult) {
    PlayLevel(3);
    ctrl->gameState = EGameState::GameOver;
    ctrl->GameOver(true);
    // Half a second is well before the result is due, and the two seconds after going home run
    // past that time.
    Seconds(0.5f);
    play()->buttonSetting->Click();
    pause()->mainBtn->Click();
    Seconds(2);
    auto* result = Panel<ResultPanel>(ctrl->resultPanel);
    EXPECT_FALSE(result->IsShow());
    EXPECT_TRUE(ctrl->startPanel->IsShow());
    EXPECT_FALSE(pause()->IsShow());
    EXPECT_EQ(ctrl->gameState, EGameState::Menu);
    EXPECT_EQ(ctrl->curMaxLevelId, 1) << "no result: nothing unlocked";
    ASSERT_NE(ctrl->curGameLevel.Get(), nullptr) << "deactivated, not destroyed";
    EXPECT_FALSE(ctrl->curGameLevel->gameObject()->activeSelf());
    // The unit is switched off along with its level.
    EXPECT_FALSE(ctrl->curUnit->gameObject()->activeSelf());
}

// The presses are set by hand to act as held buttons. If hiding the panel left them set, the
// unit's controls would still read as held when play resumes.
TEST_F(InLevel, HidingThePlayPanelReleasesHeldControls) {
    PlayLevel(3);
    play()->leftButtonPress->isPress = true;
    play()->rightButtonPress->isPress = true;
    play()->replayCount = 2;
    ctrl->ShowStartPanel();
    EXPECT_FALSE(play()->leftButtonPress->isPress);
    EXPECT_FALSE(play()->rightButtonPress->isPress);
    EXPECT_EQ(play()->replayCount, 0);
}

}  // namespace
}  // namespace loo::test
