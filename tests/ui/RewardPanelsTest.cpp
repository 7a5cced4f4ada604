// The seven-day reward, the wardrobe with its video hats and door, and the shop rows.
#include "actors/UnitHat.h"
#include "engine/render/SpriteRenderer.h"
#include "game/UConst.h"
#include "platform/SDKManager.h"
#include "tests/ui/GameSceneFixture.h"
#include "ui/GiftPanel.h"
#include "ui/HatPanel.h"
#include "ui/SevenDayPanel.h"
#include "ui/ShopPanel.h"
#include "ui/StartPanel.h"
#include "ui/UIHatBgDoor.h"

namespace loo::test {
namespace {

// Adds typed access to the reward panels and the steps a player takes through them: changing the
// day, claiming, and watching a video for a hat or a doubled reward.
class Rewards : public GameScene {
protected:
    SevenDayPanel* seven() { return Panel<SevenDayPanel>(ctrl->sevenDayPanel); }
    HatPanel* hats() { return Panel<HatPanel>(ctrl->hatPanel); }
    GiftPanel* gift() { return Panel<GiftPanel>(ctrl->giftPanel); }
    GiftVideoPanel* giftVideo() { return Panel<GiftVideoPanel>(ctrl->giftVideoPanel); }
    StartPanel* start() { return Panel<StartPanel>(ctrl->startPanel); }

    void SetDate(const std::string& d) {
        // Changes the date alone in a copy of the configuration. This is how a test moves to
        // another day without waiting.
        AppConfig c = AppConfig::Get();
        c.date = d;
        AppConfig::Set(c);
    }
    // Opens the panel from the home screen as the player does.
    void OpenSevenDay() {
        start()->button_sevenDay->Click();
        RunFrames(world, 1);
        ASSERT_TRUE(seven()->IsShow());
    }
    // Goes through the home screen's button each time, so the panel is shown afresh and judges the
    // date set just before.
    void Claim() {
        OpenSevenDay();
        seven()->buttonGet->Click();
        RunFrames(world, 1);
    }
    // Menus preload no video: a load the way a first tap's toast starts one, then
    // presses the button and watches the video.
    void WatchVideoAfter(Button* b) {
        if (!SDKManager::Instance()->IsRewardVideoReady()) SDKManager::Instance()->LoadRewardVideo();
        // Outlasts the 0.5 s latency of the ads, so the press below finds a video.
        Seconds(1);
        b->Click();
        ASSERT_TRUE(platform.ads().IsShowing());
        platform.ads().Watch();
        RunFrames(world, 2);
    }
    std::string FigureHat() {
        SpriteRenderer* r = hats()->unitHat->hatSpriteRenderer.Get();
        return r ? r->sprite.path : "<none>";
    }
};

// Day 1 is worth one key. The items count from zero, so index 0 is day 1 and index 4, with "+2",
// is day 5.
TEST_F(Rewards, TheFirstClaimGivesDayOnesKeyThenTheButtonsWaitForTomorrow) {
    Open();
    OpenSevenDay();
    SevenDayPanel* p = seven();
    ASSERT_EQ(p->sevenDayItems.size(), 7u);
    EXPECT_EQ(p->sevenDayItems[0]->dayText->text(), "Day 1");
    EXPECT_EQ(p->sevenDayItems[4]->addCountText->text(), "+2");
    EXPECT_TRUE(Shown(p->sevenDayItems[0]->lockObj));
    EXPECT_TRUE(Shown(p->buttonGet));
    EXPECT_TRUE(Shown(p->buttonGetDouble));
    EXPECT_FALSE(Shown(p->alreadyGetTipText));
    EXPECT_EQ(p->curDayAddCount, 1);

    p->buttonGet->Click();
    RunFrames(world, 1);
    EXPECT_EQ(ctrl->keyCount, 1);
    EXPECT_EQ(ctrl->curSevenRewardDay, 1);
    EXPECT_TRUE(Shown(p->sevenDayItems[0]->getObj));
    EXPECT_FALSE(Shown(p->sevenDayItems[0]->lockObj));
    EXPECT_FALSE(Shown(p->buttonGet));
    EXPECT_FALSE(Shown(p->buttonGetDouble));
    EXPECT_TRUE(Shown(p->alreadyGetTipText));
    // A second claim the same day is refused even when reached directly.
    p->GetReward();
    EXPECT_EQ(ctrl->keyCount, 1);

    // A new date alone is not enough: the panel offers the claim again when it is next shown.
    SetDate("2024-11-06");
    p->Show();
    EXPECT_TRUE(Shown(p->buttonGet));
}

TEST_F(Rewards, TheDoubledClaimNeedsAWatchedVideo) {
    Prefs().SetInt(UConst::Key_SevenDayCur, 4);  // day 5 is next: 2 keys
    Open();
    OpenSevenDay();
    SDKManager::Instance()->LoadRewardVideo();
    Seconds(1);
    seven()->buttonGetDouble->Click();
    ASSERT_TRUE(platform.ads().IsShowing());
    // Closing early gives no keys and leaves the day count at 4, so day 5 can still be claimed,
    // doubled, by the video that follows.
    platform.ads().CloseShown();
    RunFrames(world, 2);
    EXPECT_EQ(ctrl->keyCount, 0);
    EXPECT_EQ(ctrl->curSevenRewardDay, 4);

    WatchVideoAfter(seven()->buttonGetDouble.Get());
    // Day 5 gives 2 keys, doubled to 4, and counts as one day.
    EXPECT_EQ(ctrl->keyCount, 4);
    EXPECT_EQ(ctrl->curSevenRewardDay, 5);
    // Cleared after use, or the next plain claim would be doubled too.
    EXPECT_FALSE(seven()->isDouble);
    EXPECT_TRUE(Shown(seven()->alreadyGetTipText));
}

TEST_F(Rewards, ThreeDaysInARowAndOneAfterAWeeksPauseAdvanceFourDays) {
    Open();
    // The last date comes a week after the third. The gap neither resets the count nor skips days:
    // four claims give days 1 to 4 at one key each.
    for (const char* d : {"2024-11-05", "2024-11-06", "2024-11-07", "2024-11-14"}) {
        SetDate(d);
        Claim();
    }
    EXPECT_EQ(ctrl->curSevenRewardDay, 4);
    EXPECT_EQ(ctrl->keyCount, 4);
    EXPECT_EQ(Prefs().GetInt(UConst::Key_SevenDayCur, 0), 4);
}

TEST_F(Rewards, PastTheSeventhDayEveryClaimGivesTheSeventhDaysKeys) {
    Open();
    const char* dates[] = {"2024-11-05", "2024-11-06", "2024-11-07", "2024-11-08", "2024-11-09",
                           "2024-11-10", "2024-11-11", "2024-11-12", "2024-11-13"};
    // Running totals: days 1 to 4 add one key each, days 5 to 7 add two, and the two claims after
    // the week add two more each, from 10 to 14.
    int expected[] = {1, 2, 3, 4, 6, 8, 10, 12, 14};
    for (int i = 0; i < 9; ++i) {
        SetDate(dates[i]);
        Claim();
        EXPECT_EQ(ctrl->keyCount, expected[i]) << dates[i];
    }
    // The count goes on past the seven items, so the reward for days 8 and 9 has to come from the
    // last item instead of an index beyond the list.
    EXPECT_EQ(ctrl->curSevenRewardDay, 9);
    for (auto& item : seven()->sevenDayItems) EXPECT_TRUE(Shown(item->getObj));
}

TEST_F(Rewards, AfterARestartPastTheSeventhDayTheClaimStillGivesKeys) {
    // A fresh start of the game with the whole week claimed earlier.
    Prefs().SetInt(UConst::Key_SevenDayCur, 7);
    // Stored before Open together with the day count, so the game starts as it would for a
    // returning player.
    Prefs().SetString(UConst::Key_SevenDayLastGetReward, "2024111");
    Open();
    Claim();
    // The eighth claim pays the seventh day's two keys.
    EXPECT_EQ(ctrl->keyCount, 2);
    EXPECT_EQ(ctrl->curSevenRewardDay, 8);
}

TEST_F(Rewards, VideoGiftsHandOutTheFreeHatsInOrderThenTheBoxShows) {
    Open();
    start()->button_hat->Click();
    RunFrames(world, 1);
    ASSERT_TRUE(hats()->IsShow());
    EXPECT_EQ(hats()->ItemCount(), 18);
    EXPECT_EQ(hats()->progressText->text(), "(0/18)");
    // The hats given for videos, in the order they are handed out. Each round goes from the gift
    // button to the offer, the video and then the gift panel, which names the hat just added.
    for (int hat : {3, 5, 7, 11, 12, 13, 17}) {
        ASSERT_TRUE(Shown(hats()->giftBtn)) << hat;
        EXPECT_FALSE(Shown(hats()->uiHatBgBox));
        hats()->giftBtn->Click();
        ASSERT_TRUE(giftVideo()->IsShow());
        WatchVideoAfter(giftVideo()->okBtn.Get());
        // A new hat is appended, so the last entry is the one this video gave.
        EXPECT_EQ(ctrl->haveHatList.back(), hat);
        EXPECT_FALSE(giftVideo()->IsShow());
        ASSERT_TRUE(gift()->IsShow());
        EXPECT_EQ(gift()->curHatId, hat);
        EXPECT_EQ(gift()->hatIcon->sprite.path, ctrl->GetHatSpriteByID(hat).path);
        gift()->okButton->Click();
        EXPECT_FALSE(gift()->IsShow());
    }
    // With the seven video hats owned, -1 says that none is left, and the box takes the place of
    // the gift button.
    EXPECT_EQ(ctrl->GetVideoGiftHatId(), -1);
    EXPECT_FALSE(Shown(hats()->giftBtn));
    EXPECT_TRUE(Shown(hats()->uiHatBgBox));
    EXPECT_EQ(hats()->progressText->text(), "(7/18)");
    // The tiles stay the same objects across refreshes.
    EXPECT_EQ(hats()->ItemCount(), 18);
    EXPECT_EQ(hats()->gridTsf->childCount(), 18);
    // The tiles are indexed by hat id. Hat 3 is owned and drawn in its own colours; hat 4 is not,
    // and is tinted black to a silhouette.
    EXPECT_EQ(hats()->hatItems[3]->hatIcon->color, Color::White());
    EXPECT_EQ(hats()->hatItems[4]->hatIcon->color, Color::Black());
}

TEST_F(Rewards, AnOwnedHatChangesBehindTheClosedDoorASilhouetteDoesNothing) {
    Open();
    ctrl->AddHaveHats(5);
    start()->button_hat->Click();
    RunFrames(world, 1);
    UIHatBgDoor* door = hats()->door.Get();
    ASSERT_NE(door, nullptr);
    // 90 degrees is the open door, the resting position, and 0 is shut.
    EXPECT_NEAR(door->doorTsf->localEulerAngles().y, 90, 0.5f);
    EXPECT_FALSE(ctrl->haveNewHat);

    // Clicking a silhouette changes neither the stored hat nor the figure.
    hats()->hatItems[4]->btn->Click();  // not owned
    RunFrames(world, 1);
    EXPECT_EQ(ctrl->curHatId, -1);
    EXPECT_EQ(FigureHat(), "");

    hats()->hatItems[5]->btn->Click();
    // The choice is stored with the click, but the figure changes later, while the door hides it.
    // The checks below follow both over time.
    EXPECT_EQ(ctrl->curHatId, 5);  // stored at once
    Seconds(0.5f);
    EXPECT_EQ(FigureHat(), "");  // the door is still closing
    // Halfway through the closing second the door must be between open and shut, with a margin at
    // both ends.
    float half = door->doorTsf->localEulerAngles().y;
    EXPECT_GT(half, 5);
    EXPECT_LT(half, 85);
    Seconds(0.6f);
    // Shut at one second: the hat changed and the door has just started to open.
    EXPECT_EQ(FigureHat(), ctrl->GetHatSpriteByID(5).path);
    EXPECT_LT(door->doorTsf->localEulerAngles().y, 30);
    // Brings the total to 2.2 s: one second to close, one to open, and a little to spare.
    Seconds(1.1f);
    EXPECT_NEAR(door->doorTsf->localEulerAngles().y, 90, 0.5f);

    // Taking it off needs no door.
    hats()->removeBtn->Click();
    EXPECT_EQ(ctrl->curHatId, -1);
    EXPECT_EQ(FigureHat(), "");

    hats()->backBtn->Click();
    EXPECT_FALSE(hats()->IsShow());
    EXPECT_FALSE(Shown(ctrl->uiHatBg));
    EXPECT_TRUE(start()->IsShow());
}

// The gift panel is opened directly for a hat already owned. Wearing it sets the current hat,
// writes it to the save so that it survives a restart, and closes the panel.
TEST_F(Rewards, WearingAGiftStoresItAndDressesTheUnit) {
    Open();
    ctrl->AddHaveHats(8);
    gift()->ShowGift(8);
    EXPECT_EQ(Playing("giftshow"), 1);
    gift()->wearBtn->Click();
    EXPECT_EQ(ctrl->curHatId, 8);
    EXPECT_EQ(Prefs().GetInt(GameCtrl::KEY_CUR_HAT_ID, -1), 8);
    EXPECT_FALSE(gift()->IsShow());
}

TEST_F(Rewards, TheShopRowReadsAdsAndItsCount) {
    Open();
    start()->button_shop->Click();
    RunFrames(world, 1);
    auto* shop = Panel<ShopPanel>(ctrl->shopPanel);
    ASSERT_TRUE(shop->IsShow());
    ASSERT_EQ(shop->ItemCount(), 1);
    ShopItem* row = shop->shopItems[0].Get();
    // A row without a price shows "Ads" in red markup and counts as free.
    EXPECT_EQ(row->priceText->text(), "<color=#FF0000>Ads</color>");
    EXPECT_EQ(row->countText->text(), "x1");
    EXPECT_TRUE(row->isFree);
    // Setting a price replaces the text and clears isFree, so the two change together.
    row->SetPrice(3);
    EXPECT_EQ(row->priceText->text(), "3$");
    EXPECT_FALSE(row->isFree);
    // Showing again reuses the row and buying grants nothing.
    shop->Show();
    EXPECT_EQ(shop->ItemCount(), 1);
    row->buyButton->Click();
    EXPECT_EQ(ctrl->keyCount, 0);
}

}  // namespace
}  // namespace loo::test
