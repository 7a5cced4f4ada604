// The consent gate in front of the ad and analytics adapters.
#include "platform/GdtSDK.h"
#include "platform/UmengSDK.h"
#include "tests/platform/PlatformFixture.h"

namespace loo::test {
namespace {

// One channel and title pair, with whether the consent dialog is expected for it.
struct GateCase {
    const char* channel;
    EGameType title;
    bool dialog;
};

class Consent : public PlatformTest, public ::testing::WithParamInterface<GateCase> {
protected:
    // The channel and both document addresses go to the base constructor, so they are in force
    // before the main object or the ad manager is made.
    Consent()
        : PlatformTest(GetParam().channel, {{"PrivacyUrl", "https://loo.example/privacy"},
                                            {"UserAgreementUrl", "https://loo.example/terms"}}) {}
};

TEST_P(Consent, TheDialogShowsOnlyWhereTheChannelAsksForIt) {
    const GateCase& c = GetParam();
    MakeMain(c.title);
    SDKManager* ads = MakeAds(true);
    RunFrames(world, 1);
    EXPECT_EQ(dialog->IsShow(), c.dialog);
    // Dialog and adapters exclude each other: either the player is asked and nothing has started,
    // or nobody is asked and the adapters exist after the first frame.
    EXPECT_EQ(ads->sdkStarted(), !c.dialog);
    EXPECT_EQ(GdtSDK::Peek() != nullptr, !c.dialog);
}

// Neither channel nor title decides alone. Quenby skips the dialog in Vantu but not in TapTap, and
// Vantu asks for LooLogic but not for Quenby. The lower-case googleplay still asks, so the channel
// name is matched with its case.
INSTANTIATE_TEST_SUITE_P(Channels, Consent,
                         ::testing::Values(GateCase{"GooglePlay", EGameType::LooLogic, false},
                                           GateCase{"TapIO", EGameType::LooLogic, false},
                                           GateCase{"Vantu", EGameType::Quenby, false},
                                           GateCase{"Vantu", EGameType::LooLogic, true},
                                           GateCase{"TapTap", EGameType::Quenby, true},
                                           GateCase{"googleplay", EGameType::LooLogic, true}),
                         [](const auto& p) {
                             // Vantu appears with two titles and Quenby with two channels, so only
                             // both parts together give each case its own name.
                             return std::string(p.param.channel) + "_" + EnumName(p.param.title);
                         });

// Holds the channel at Vantu, where the default title gets the dialog, for the tests of what
// follows the player's answer.
class ConsentVantu : public PlatformTest {
protected:
    ConsentVantu()
        : PlatformTest("Vantu", {{"PrivacyUrl", "https://loo.example/privacy"},
                                 {"UserAgreementUrl", "https://loo.example/terms"}}) {}
};

TEST_F(ConsentVantu, AgreeingStartsTheAdaptersOnceAndIsNotAskedAgain) {
    MakeMain();
    SDKManager* ads = MakeAds(true);
    RunFrames(world, 1);
    ASSERT_TRUE(dialog->IsShow());
    EXPECT_FALSE(platform.analytics().started());
    // The terms name the title wherever the placeholder stood.
    EXPECT_EQ(dialog->hyperText->text(),
              "Loo Logic asks you to read 《隐私政策》 and 《用户协议》 before playing Loo Logic.");
    EXPECT_EQ(dialog->okText.Get(), nullptr);  // no labels in this dialog: nothing to fill

    // Agreement stores showPrivacy as 1 and starts the adapters. The check waits a frame, so none
    // of this has to be finished inside the click.
    dialog->okButton->Click();
    RunFrames(world, 1);
    EXPECT_FALSE(dialog->IsShow());
    EXPECT_TRUE(ads->sdkStarted());
    EXPECT_EQ(store.GetInt("showPrivacy"), 1);
    ASSERT_NE(GdtSDK::Peek(), nullptr);
    EXPECT_TRUE(platform.analytics().started());
    // The adapters hang under the ad manager, which survives the scene change.
    EXPECT_EQ(GdtSDK::Peek()->transform()->parent(), ads->transform());
}

TEST_F(ConsentVantu, AnEarlierAgreementSkipsTheDialog) {
    // The agreement has to be stored before the manager's first frame, because that is when the
    // gate decides whether to ask.
    store.SetInt("showPrivacy", 1);
    MakeMain();
    SDKManager* ads = MakeAds(true);
    RunFrames(world, 1);
    EXPECT_FALSE(dialog->IsShow());
    EXPECT_TRUE(ads->sdkStarted());
}

TEST_F(ConsentVantu, RefusingQuitsWithNothingStarted) {
    MakeMain();
    SDKManager* ads = MakeAds(true);
    RunFrames(world, 1);
    // Clears the device state just before the press, so that the quit request seen below comes
    // from the refusal.
    Device::Reset();
    dialog->cancelButton->Click();
    // A whole second goes well past the 0.2 s delay of the anti-addiction check, so a start that
    // was only postponed would show up too. The refusal itself is not stored as agreement:
    // showPrivacy still reads 0.
    Seconds(1);
    EXPECT_TRUE(Device::QuitRequested());
    EXPECT_FALSE(ads->sdkStarted());
    EXPECT_EQ(GdtSDK::Peek(), nullptr);
    EXPECT_FALSE(platform.analytics().started());
    EXPECT_FALSE(platform.antiAddiction().initialised());
    EXPECT_EQ(store.GetInt("showPrivacy"), 0);
}

TEST_F(ConsentVantu, AnalyticsMadeEarlyByTheGameWaitsForConsent) {
    MakeMain();
    MakeAds(true);
    RunFrames(world, 1);
    // The game may reach analytics before the player has answered. Making the adapter this way
    // must not start the SDK; the level event is held, one in the count, and the queue empties
    // once consent is given.
    UmengSDK::Instance()->StartLevel("1");
    RunFrames(world, 1);
    EXPECT_FALSE(platform.analytics().started());
    EXPECT_EQ(platform.analytics().held(), 1u);
    dialog->okButton->Click();
    RunFrames(world, 1);
    EXPECT_TRUE(platform.analytics().started());
    EXPECT_EQ(platform.analytics().held(), 0u);
}

TEST_F(ConsentVantu, TheDocumentLinksOpenTheirAddresses) {
    MakeMain();
    MakeAds(true);
    RunFrames(world, 1);
    PrivacyHyperText* text = dialog->hyperText.Get();
    ASSERT_EQ(text->linkCount(), 2u);
    ASSERT_EQ(text->entries.size(), 2u);
    // Runs the registered callbacks directly, without a press on the label, so this checks the
    // address behind each text. The order matters: privacy first, then the agreement.
    for (auto& e : text->entries) e.callback(e.ClickStr);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://loo.example/privacy", "https://loo.example/terms"}));
}

TEST(PrivacyHyperTextLinks, OnlyTextsInTheLabelBecomeLinks) {
    World world;
    GameObject* go = world.CreateObject("Terms");
    auto* text = go->AddComponent<PrivacyHyperText>();
    text->SetText("Read 《隐私政策》 first.");
    int calls = 0;
    text->OnClick("《隐私政策》", [&](const std::string&) { ++calls; });
    text->OnClick("《用户协议》", [&](const std::string&) { ++calls; });
    // An empty text and a null callback are both refused at registration, which leaves two of the
    // four calls as entries.
    text->OnClick("", [&](const std::string&) { ++calls; });
    text->OnClick("ignored", nullptr);
    EXPECT_EQ(text->entries.size(), 2u);
    // Texts are looked up in the label only now. Both entries stay, but just the one found in the
    // label becomes a link. Removing the listeners then drops the links and the entries, so they
    // must be registered again before another use.
    text->AddListeners();
    EXPECT_EQ(text->linkCount(), 1u);
    text->RemoveListeners();
    EXPECT_EQ(text->linkCount(), 0u);
    EXPECT_TRUE(text->entries.empty());
}

}  // namespace
}  // namespace loo::test
