// The settings panel from the home screen and from play, its legal pages per
// channel, and the info panel's deletion of the level progress.
#include "game/UConst.h"
#include "tests/ui/GameSceneFixture.h"
#include "ui/InfoPanel.h"
#include "ui/MessageBoxUI.h"
#include "ui/RateUsPanel.h"
#include "ui/SettingPanel.h"
#include "ui/StartPanel.h"

namespace loo::test {
namespace {

// Collects the addresses the panels ask to open, so nothing leaves the test. The usual order is
// Configure, then Open, then clicks, then a look at opened.
class Settings : public GameScene {
protected:
    SettingPanel* settings() { return Panel<SettingPanel>(ctrl->settingPanel); }

    // The channel and addresses of this build; before Open, as the panel binds once.
    void Configure(const std::string& channel) {
        // Starts from a copy of the current config, so fields not touched here keep their values.
        // The settings, however, are replaced as a whole: just these three keys exist afterwards.
        AppConfig c = AppConfig::Get();
        c.channel = channel;
        c.settings = {{"PrivacyUrl", "https://example.com/privacy-cn"},
                      {"PrivacyUrl_Google", "https://example.com/privacy-google"},
                      {"UserAgreementUrl", "https://example.com/agreement"}};
        AppConfig::Set(c);
        // The opener captures the fixture itself, so it must not outlive it. It answers true for
        // every address, as if the page had opened.
        Device::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    // Left installed, the opener would push into a destroyed vector when a later test opens an
    // address. The body runs before the members are destroyed, so opened is still alive here.
    ~Settings() override { Device::SetUrlOpener(nullptr); }

    std::vector<std::string> opened;
};

TEST_F(Settings, FromTheHomeScreenOnlyTheMenuButtonsShow) {
    Configure("TapTap");
    Open();
    Panel<StartPanel>(ctrl->startPanel)->button_setting->Click();
    SettingPanel* p = settings();
    ASSERT_TRUE(p->IsShow());
    EXPECT_EQ(p->openFromUI, EUIType::Start);
    // One loop checks several buttons, so the object's name goes into the message to tell which
    // one failed.
    for (auto* b : {&p->soundBtn, &p->rateBtn, &p->levelBtn, &p->yinSiButton, &p->yongHuButton})
        EXPECT_TRUE(Shown(*b)) << (*b)->gameObject()->name();
    for (auto* b : {&p->continueBtn, &p->replayBtn, &p->mainBtn, &p->emailBtn})
        EXPECT_FALSE(Shown(*b)) << (*b)->gameObject()->name();
    EXPECT_EQ(p->yinSiText->text(), "Privacy Policy");
    EXPECT_EQ(p->yongHuText->text(), "User Agreement");

    // Level select has to close the settings and bring up the level panel in the same click, with
    // no frame run between.
    p->levelBtn->Click();
    EXPECT_FALSE(p->IsShow());
    EXPECT_TRUE(Panel<BasePanelUI>(ctrl->levelPanel)->IsShow());
}

TEST_F(Settings, FromPlayTheInLevelButtonsShowAndLevelSelectDoesNot) {
    Configure("TapTap");
    Open();
    Play(3);
    // The argument tells the panel where it was opened from, and that decides which buttons it
    // shows: Play brings continue, replay and main, while Start brings level select.
    settings()->Show(EUIType::Play);
    SettingPanel* p = settings();
    for (auto* b : {&p->continueBtn, &p->replayBtn, &p->mainBtn}) EXPECT_TRUE(Shown(*b));
    EXPECT_FALSE(Shown(p->levelBtn));
    EXPECT_FALSE(Shown(p->emailBtn));
    p->continueBtn->Click();
    EXPECT_FALSE(p->IsShow());
}

struct ChannelCase {
    const char* channel;
    bool agreementShown;
    const char* privacy;
};

// Joins the fixture with a test parameter, so that one test body has both Configure and GetParam.
class SettingsChannel : public Settings, public ::testing::WithParamInterface<ChannelCase> {};

TEST_P(SettingsChannel, ThePrivacyPageAndTheAgreementFollowTheChannel) {
    const ChannelCase& c = GetParam();
    Configure(c.channel);
    Open();
    SettingPanel* p = settings();
    p->Show(EUIType::Start);
    EXPECT_EQ(Shown(p->yongHuButton), c.agreementShown);
    p->yinSiButton->Click();
    // Stops the test when nothing was opened; opened[0] on an empty vector would be undefined.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], c.privacy);
    // Where the agreement is hidden there is no second page to open, so the GooglePlay case ends
    // here with one address.
    if (!c.agreementShown) return;
    p->yongHuButton->Click();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], "https://example.com/agreement");
}

// GooglePlay expects the address under the key with its own suffix. The other two channels have no
// such key in Configure and expect the plain PrivacyUrl.
INSTANTIATE_TEST_SUITE_P(
    Channels, SettingsChannel,
    ::testing::Values(ChannelCase{"GooglePlay", false, "https://example.com/privacy-google"},
                      ChannelCase{"TapTap", true, "https://example.com/privacy-cn"},
                      ChannelCase{"AppleStore", true, "https://example.com/privacy-cn"}));

TEST_F(Settings, TheSoundButtonSwitchesMusicAndEffectsTogether) {
    Open();
    SettingPanel* p = settings();
    p->Show(EUIType::Start);
    // The two clicks below are read as off, then on again, which holds just when sound starts out
    // on.
    ASSERT_TRUE(SoundManager::Instance()->soundOpen);
    p->soundBtn->Click();
    EXPECT_FALSE(SoundManager::Instance()->soundOpen);
    EXPECT_EQ(p->buttonAudioImage->sprite.path, p->spriteAudioClose.path);
    p->soundBtn->Click();
    EXPECT_TRUE(SoundManager::Instance()->soundOpen);
    EXPECT_EQ(p->buttonAudioImage->sprite.path, p->spriteAudioOpen.path);
}

TEST_F(Settings, RatingOpensTheStorePageOnlyInStoreBuilds) {
    Configure("GooglePlay");
    Open();
    GameObject* go = world.CreateObject("RateUs");
    auto* rate = go->AddComponent<RateUsPanel>();
    // One frame lets the new component set itself up before Show, and the next check proves that
    // this alone opens no page.
    RunFrames(world, 1);
    EXPECT_TRUE(opened.empty());  // setting the panel up opens nothing
    rate->Show();
    rate->Rate();
    MainMarket market = MainMarket::Current();
    // The expected address is worked out from the market's own entry instead of being written
    // here, so a changed store entry does not break the test.
    const PeloGameData* entry = market.GetPeloGameData(market.gameType);
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], market.MarketUrl(*entry, false));

    // Elsewhere the distribution platform's app opens it; without its manager, nothing.
    Configure("TapTap");
    // Forgets the first address, so the last check sees the second Rate alone. The panel is the
    // same object, so the channel has to be read when Rate runs.
    opened.clear();
    rate->Rate();
    EXPECT_TRUE(opened.empty());
}

class DeleteSave : public Settings {
protected:
    MessageBoxUI* AskToDelete() {
        // Ten keys and level 20 differ from a fresh game, so a wrongly kept or wrongly wiped value
        // shows up in either test.
        ctrl->AddKey(10);
        ctrl->SetMaxLevel(20, true);
        settings()->Show(EUIType::Start);
        settings()->infoBtn->Click();
        auto* info = Panel<InfoPanel>(ctrl->infoPanel);
        EXPECT_TRUE(info->IsShow());
        info->buttonReset->Click();
        RunFrames(world, 1);
        MessageBoxUI* box = world.FindObjectOfType<MessageBoxUI>();
        // ASSERT_NE returns without a value and cannot be used in a function that returns one. The
        // helper therefore records the failure, guards the pointer and hands null to the caller,
        // which stops there.
        EXPECT_NE(box, nullptr);
        if (box) {
            EXPECT_EQ(box->contentText->text(), InfoPanel::kResetQuestion);
        }
        return box;
    }
};

TEST_F(DeleteSave, ConfirmingResetsTheLevelsAndKeepsTheKeys) {
    Open();
    MessageBoxUI* box = AskToDelete();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->okText->text(), "删除");
    EXPECT_EQ(box->cancelText->text(), "取消");
    box->okButton->Click();
    RunFrames(world, 1);
    EXPECT_EQ(ctrl->keyCount, 10);
    EXPECT_EQ(ctrl->curMaxLevelId, 1);
    // The fallback of 0 differs from both expected values, so a missing entry fails as well as a
    // wrong one. Level progress goes back to 1, the first level, not to 0.
    EXPECT_EQ(Prefs().GetInt(GameCtrl::KEY_KEY_COUNT, 0), 10);
    EXPECT_EQ(Prefs().GetInt(GameCtrl::KEY_CUR_GAME_LEVEL, 0), 1);
    EXPECT_EQ(world.FindObjectOfType<MessageBoxUI>(), nullptr);
}

TEST_F(DeleteSave, RefusingChangesNothing) {
    Open();
    MessageBoxUI* box = AskToDelete();
    ASSERT_NE(box, nullptr);
    box->cancelButton->Click();
    RunFrames(world, 1);
    EXPECT_EQ(ctrl->keyCount, 10);
    EXPECT_EQ(ctrl->curMaxLevelId, 20);
    EXPECT_EQ(world.FindObjectOfType<MessageBoxUI>(), nullptr);
}

}  // namespace
}  // namespace loo::test
