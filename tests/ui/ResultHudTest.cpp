// The result screen, its backdrop and the key HUD.
#include "actors/UnitMovement.h"
#include "engine/core/Random.h"
#include "tests/ui/GameSceneFixture.h"
#include "ui/HUDKeyIcon.h"
#include "ui/HUDText.h"
#include "ui/PlayPanel.h"
#include "ui/ResultPanel.h"
#include "ui/ResultPanelBg.h"

namespace loo::test {
namespace {

class Result : public GameScene {
protected:
    ResultPanel* result() { return Panel<ResultPanel>(ctrl->resultPanel); }
    // Unlike Panel, this gives null without recording a failure, so a test that needs the backdrop
    // can assert it first.
    ResultPanelBg* bg() { return dynamic_cast<ResultPanelBg*>(ctrl->resultPanelBg.Get()); }

    // Ends level `id` with the result and waits for the result screen.
    void End(int id, bool won, const std::string& name = "L_Test") {
        // The order matters: the level has to be loaded and in play before the state and GameOver
        // end it. The wait of 48 frames covers the delay before the result shows.
        Play(id, name);
        ctrl->gameState = EGameState::GameOver;
        ctrl->GameOver(won);
        Seconds(1.6f);
        ASSERT_TRUE(result()->IsShow());
    }
    // Which of the result's buttons show, in a fixed order.
    std::string Buttons() {
        std::string s;
        // Adds a name for each visible button with a space between, so a final win reads "home
        // restart2" and one comparison covers shown and hidden buttons alike.
        auto add = [&](const char* n, const Ref<Button>& b) {
            if (Shown(b)) s += std::string(s.empty() ? "" : " ") + n;
        };
        add("next", result()->buttonNext);
        add("restart", result()->buttonRestart);
        add("home", result()->buttonHome);
        add("restart2", result()->buttonRestart2);
        return s;
    }
};

TEST_F(Result, AWinUnlocksTheNextLevelOnlyUpwards) {
    // Written before Open, since the controller takes the unlocked level from the save as it
    // starts.
    store.SetInt(GameCtrl::KEY_CUR_GAME_LEVEL, 3);
    Open();
    End(3, true);
    EXPECT_EQ(ctrl->curMaxLevelId, 4);
    EXPECT_EQ(Buttons(), "next home restart2");
    EXPECT_EQ(result()->resultText->text(), "Level clear!");
    EXPECT_TRUE(Shown(result()->winStarRoot));
    EXPECT_FALSE(Shown(result()->failBianRoot));
    EXPECT_FALSE(Shown(result()->finalLevelRoot));
    ASSERT_NE(bg(), nullptr);
    EXPECT_TRUE(bg()->gameObject()->activeSelf());
    EXPECT_TRUE(Shown(bg()->winUnit));
    EXPECT_FALSE(Shown(bg()->loasUnit));

    // With ten levels unlocked, winning level 3 again would give 4, and the higher number must
    // win.
    ctrl->SetMaxLevel(10, false);
    End(3, true);
    EXPECT_EQ(ctrl->curMaxLevelId, 10);
}

// A loss unlocks nothing, so the unlocked level stays at the 1 that an empty save gives.
TEST_F(Result, ALossOffersOnlyTheReplay) {
    Open();
    End(2, false);
    EXPECT_EQ(ctrl->curMaxLevelId, 1);
    EXPECT_EQ(Buttons(), "restart");
    EXPECT_EQ(result()->resultText->text(), "Oops, you failed!");
    EXPECT_TRUE(Shown(result()->failBianRoot));
    EXPECT_FALSE(Shown(result()->winStarRoot));
    EXPECT_TRUE(Shown(bg()->loasUnit));
    EXPECT_FALSE(Shown(bg()->winUnit));
    // Replay: the level again, in play; the backdrop goes off with the panel.
    result()->buttonRestart->Click();
    EXPECT_FALSE(result()->IsShow());
    // Checked without running a frame: the backdrop is switched off as part of the click.
    EXPECT_FALSE(bg()->gameObject()->activeSelf());
    EXPECT_EQ(ctrl->gameState, EGameState::Game);
    EXPECT_TRUE(ctrl->playPanel->IsShow());
}

TEST_F(Result, WinningTheLastLevelShowsTheFinalNotice) {
    // With level 55 unlocked, winning it raises the number to 56, one past the last level. There
    // is no next level, so the button is absent and the notice takes its place.
    store.SetInt(GameCtrl::KEY_CUR_GAME_LEVEL, 55);
    Open();
    End(55, true);
    EXPECT_EQ(ctrl->curMaxLevelId, 56);
    EXPECT_EQ(Buttons(), "home restart2");
    EXPECT_TRUE(Shown(result()->finalLevelRoot));
    EXPECT_FALSE(Shown(result()->moreGameRoot));
}

TEST_F(Result, TheLevelGiftIsHandedOutOnce) {
    store.SetInt(GameCtrl::KEY_CUR_GAME_LEVEL, 5);
    Open();
    ctrl->levelDatas[4].levelName = "L_AlphaBox";  // the test stand-in of that name
    // Does the steps of End by hand, because getGift has to be set after the level has loaded and
    // before GameOver, a gap End does not offer.
    auto winWithGift = [&] {
        Ref<GameCtrl> c = ctrl;
        ctrl->LoadLevel(5, [c] { c->ShowPlayPanel(); });
        ctrl->getGift = true;
        ctrl->gameState = EGameState::GameOver;
        ctrl->GameOver(true);
        Seconds(1.6f);
    };
    winWithGift();
    EXPECT_EQ(ctrl->GetLevelGift("L_AlphaBox"), 1);
    // The gift of this level is hat 0, which goes into the list of owned hats.
    EXPECT_EQ(ctrl->haveHatList, (std::vector<int>{0}));
    EXPECT_TRUE(ctrl->haveNewHat);
    // Cleared so that the second win would be caught if it marked a new hat again.
    ctrl->haveNewHat = false;
    winWithGift();
    EXPECT_EQ(ctrl->haveHatList, (std::vector<int>{0}));
    EXPECT_FALSE(ctrl->haveNewHat) << "a gift taken is not given again";
}

// The same level won without getGift set: the win alone must neither record the gift nor add a
// hat.
TEST_F(Result, AWinWithoutTheGiftCollectedGivesNothing) {
    store.SetInt(GameCtrl::KEY_CUR_GAME_LEVEL, 5);
    Open();
    End(5, true, "L_AlphaBox");
    EXPECT_EQ(ctrl->GetLevelGift("L_AlphaBox"), 0);
    EXPECT_TRUE(ctrl->haveHatList.empty());
}

// Going home from the result lets the level go, in contrast to going home from the pause panel,
// which keeps it and switches it off.
TEST_F(Result, HomeReleasesTheLevel) {
    Open();
    End(2, true);
    result()->buttonHome->Click();
    EXPECT_EQ(ctrl->curGameLevel.Get(), nullptr);
    EXPECT_TRUE(ctrl->startPanel->IsShow());
    EXPECT_FALSE(result()->IsShow());
}

TEST_F(Result, TheCrossPromotionNeverShowsOnGooglePlayAndSometimesElsewhere) {
    Open();
    for (const char* channel : {"GooglePlay", "Vantu"}) {
        // Copies the current configuration and changes just the channel, so the date and data
        // directory of the fixture stay in force.
        AppConfig c = AppConfig::Get();
        c.channel = channel;
        AppConfig::Set(c);
        // A fixed seed, set again for each channel, makes the sixty draws repeatable.
        Random::Seed(7);
        int shown = 0;
        for (int i = 0; i < 60; ++i) {
            // The result is shown directly, without playing a level, so an ordinary level number
            // is set for it to work from.
            ctrl->curLevelId = 3;
            result()->ShowResult(true);
            if (Shown(result()->moreGameRoot)) ++shown;
        }
        if (std::string(channel) == "GooglePlay")
            EXPECT_EQ(shown, 0);
        else
            EXPECT_TRUE(shown > 8 && shown < 32) << shown << " of 60";
    }
}

TEST_F(Result, TheSupportVideoThanksOnceAndGrantsNothing) {
    Open();
    End(2, true);
    // Read after the win, so that the comparison covers the video alone.
    int keys = ctrl->keyCount;
    Seconds(1);
    result()->supportBtn->Click();
    ASSERT_TRUE(platform.ads().IsShowing());
    platform.ads().Watch();
    RunFrames(world, 2);
    // The thanks come as a toast, read back from the device layer.
    EXPECT_EQ(Device::LastToast().value_or(""), "感谢支持");
    EXPECT_EQ(ctrl->keyCount, keys);
}

class Hud : public GameScene {};

TEST_F(Hud, TheKeyChangeRisesFromTheCounterAndHides) {
    Open();
    auto* hud = dynamic_cast<HUDKeyIcon*>(ctrl->hudKeyIcon.Get());
    ASSERT_NE(hud, nullptr);
    GameObject* rise = hud->rectRoot->gameObject();
    EXPECT_FALSE(rise->activeSelf());
    struct Case {
        int num;
        const char* label;
    } cases[] = {{-2, "-2"}, {1, "+1"}, {0, "+0"}};
    // Zero and positive numbers get a plus sign, while a negative one brings its own minus.
    // Running the cases one after another also shows that the icon returns to the counter each
    // time.
    for (auto& c : cases) {
        hud->ShowCount(c.num);
        EXPECT_EQ(hud->numText->text(), c.label);
        EXPECT_TRUE(rise->activeSelf());
        EXPECT_EQ(rise->transform()->position(), hud->transform()->position()) << "starts at the counter";
        // 0.75 s becomes 23 frames, which catches the icon on its way: above 10 but below kRise.
        Seconds(0.75f);
        float mid = rise->transform()->localPosition().y;
        EXPECT_GT(mid, 10);
        EXPECT_LT(mid, HUDKeyIcon::kRise);
        EXPECT_TRUE(rise->activeSelf());
        // The further 26 frames bring the total to about 1.6 s, when the icon has reached its full
        // height and been switched off.
        Seconds(0.85f);
        EXPECT_NEAR(rise->transform()->localPosition().y, HUDKeyIcon::kRise, 1e-3);
        EXPECT_FALSE(rise->activeSelf()) << c.num;
    }
}

TEST_F(Hud, TheSecondsRiseThenFade) {
    Open();
    auto* hud = dynamic_cast<HUDText*>(ctrl->hudText.Get());
    ASSERT_NE(hud, nullptr);
    // The label starts opaque in its start colour and is given a position of its own, away from
    // the key counter.
    hud->ShowSec(5, {400, 300, 0});
    Text* label = hud->reduceSecText.Get();
    EXPECT_EQ(label->text(), "+5S");
    EXPECT_EQ(label->color, hud->reduceSecStartColor);
    // 17 frames, about 0.57 s, finish the rise of 30 units. Nine more bring the fade to zero
    // alpha, so the two parts run one after the other.
    Seconds(0.55f);
    EXPECT_NEAR(label->transform()->localPosition().y, 30, 1e-3);
    Seconds(0.3f);
    EXPECT_NEAR(label->color.a, 0, 1e-3);
}

}  // namespace
}  // namespace loo::test
