// The carousel of the maker's entries and the promotion tile.
#include "actors/ScreenFitting.h"
#include "engine/template/Scene.h"
#include "engine/template/Template.h"
#include "platform/CrossPromotion.h"
#include "platform/VantuManager.h"
#include "services/Localization.h"
#include "tests/platform/PlatformFixture.h"
#include "ui/UIManager.h"

namespace loo::test {
namespace {

class Promotion : public PlatformTest {
protected:
    // The channel is a parameter so that a derived fixture can run the same helpers in another
    // build. The settings supply the link behind the group entry, the maker's page and the
    // platform id of Dravik.
    explicit Promotion(const std::string& channel = "GooglePlay")
        : PlatformTest(channel, {{"QQGroupUrl", "https://group.example/join"},
                                 {"MakerPageTapTap", "https://tap.example/loostudio"},
                                 {"VantuGameIds", {{"Dravik", "40213"}}}}) {}

    // The object is built detached and adopted last, so the panel enters the world with its label
    // already wired.
    AdsPanel* Carousel() {
        GameObject* go = world.CreateDetached("AdsPanel");
        GameObject* label = world.CreateDetached("FreeLabel", go->transform());
        auto* panel = go->AddComponent<AdsPanel>();
        panel->freeButtonText = label->AddComponent<Text>();
        world.Adopt(go);
        return panel;
    }
    PeloGameItem* Tile(bool isVantu) {
        GameObject* go = world.CreateObject("PeloGameItem");
        auto* item = go->AddComponent<PeloGameItem>();
        item->isVantu = isVantu;
        // The catalogue must be filled before the lookup on the next line, whose result is
        // dereferenced without a check; the title asked for has to be in it.
        MakeMain()->InitPeloGameData();
        item->Init(*Main::Peek()->GetPeloGameData(EGameType::Dravik));
        return item;
    }
};

TEST_F(Promotion, TheCarouselWrapsBothWaysAndTheGroupEntryJoinsThenCloses) {
    AdsPanel* p = Carousel();
    p->ShowAds();
    ASSERT_EQ(p->data.size(), 2u);
    EXPECT_TRUE(p->IsShow());
    // With two entries, index 1 is the last: Next() wraps to 0 and Previous() wraps from 0 back to
    // 1. Entry 0 offers the free game and entry 1 the group, which the button text confirms.
    p->UpdateBackground(1);
    p->Next();
    EXPECT_EQ(p->curIndex, 0);
    EXPECT_EQ(p->freeButtonText->text(), "免费玩");
    p->Previous();
    EXPECT_EQ(p->curIndex, 1);
    EXPECT_EQ(p->freeButtonText->text(), "加群");
    p->UpdateBackground(5);  // past the end: nothing changes
    EXPECT_EQ(p->curIndex, 1);
    // The action destroys the panel, so p must not be used afterwards. The Ref turns null instead,
    // which makes the destruction visible after the frame.
    Ref<AdsPanel> ref = p;
    p->FreePlayBtnClick();
    RunFrames(world, 1);
    EXPECT_EQ(opened, std::vector<std::string>{"https://group.example/join"});
    EXPECT_EQ(ref.Get(), nullptr);  // the carousel is gone after its action
}

// The tile is flagged isVantu, yet in the GooglePlay build it opens androidUrl: the flag alone
// does not lead to the platform's app.
TEST_F(Promotion, ATileInAStoreBuildOpensTheStorePage) {
    PeloGameItem* item = Tile(true);
    EXPECT_EQ(item->data->gameType, EGameType::Dravik);
    item->OnPress();
    EXPECT_EQ(opened, std::vector<std::string>{item->data->androidUrl});
}

// The tile from its template, in the player's language while the phone speaks English.
TEST_F(Promotion, TheTileShowsTheTitlesArtAndTheLinesOfThePlayersLanguage) {
    Device::SetLanguageOverride("en");
    // Phone and player are given different languages on purpose, so each text shows which of the
    // two it follows. With the same language in both, a mix-up would pass unnoticed.
    Localization::Instance()->SetLanguage(SystemLanguage::Chinese);
    MakeMain()->InitPeloGameData();
    auto* item = dynamic_cast<PeloGameItem*>(UIManager::Instance()->GetGameItem(nullptr));
    ASSERT_NE(item, nullptr);
    item->Init(*Main::Peek()->GetPeloGameData(EGameType::Dravik));
    EXPECT_EQ(item->name->text(), "德拉维克小镇");
    EXPECT_EQ(item->introduce->text(), "一座会自己长大的口袋小镇。");
    EXPECT_EQ(item->icon->sprite.path, std::string(kTitleIconFolder) + "Icon_Dravik");
    EXPECT_EQ(item->adText->text(), "AD");  // the marker follows the phone
    Device::SetLanguageOverride("");
}

TEST_F(Promotion, EveryCatalogueTitleHasItsIconAndBothLinesInBothTables) {
    Localization* l = Localization::Instance();
    Main* m = MakeMain();
    m->InitPeloGameData();
    // Guards the loops below, which would pass without checking anything if the catalogue were
    // empty.
    ASSERT_GE(m->peloGameDataList().size(), 4u);
    for (SystemLanguage lang : {SystemLanguage::English, SystemLanguage::Chinese}) {
        l->SetLanguage(lang);
        for (const PeloGameData& d : m->peloGameDataList()) {
            SCOPED_TRACE(EnumName(d.gameType) + " in " + EnumName(lang));
            // A title added to the catalogue needs an icon file plus a name and an intro key in
            // each language table, or this test names the title and language that lack one.
            EXPECT_FALSE(Templates::AssetFile(kTitleIconFolder + d.iconName, ".svg").empty());
            EXPECT_TRUE(l->HasKey(TitleTextKey(d.gameType, "Name")));
            EXPECT_TRUE(l->HasKey(TitleTextKey(d.gameType, "Intro")));
        }
    }
}

// The carousel as the panel manager opens it, in the game scene.
TEST_F(Promotion, TheCarouselTemplateShowsEachEntrysPictureAndActsOnIt) {
    ASSERT_TRUE(Scenes::LoadNow(world, "Scenes/Game"));
    RunFrames(world, 1);
    UIManager* ui = UIManager::Peek();
    ASSERT_NE(ui, nullptr);
    auto* p = ui->GetPanel<AdsPanel>("AdsPanel");
    ASSERT_NE(p, nullptr);
    p->ShowAds();
    RunFrames(world, 1);
    ASSERT_TRUE(p->IsShow());
    ASSERT_EQ(p->data.size(), 2u);
    Image* picture = p->background->m_image.Get();
    ASSERT_NE(picture, nullptr);
    // Ends on index 1, which the steps after the loop rely on: the right button then wraps to 0,
    // whose free-play button opens the maker's page.
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        p->UpdateBackground(i);
        EXPECT_EQ(picture->sprite.path, p->data[size_t(i)].imagePath);
        EXPECT_FALSE(Templates::AssetFile(picture->sprite.path, ".svg").empty());
        // Fitted to the canvas from its own size (the template starts it at none).
        EXPECT_GT(RectTransform::Of(picture->gameObject())->size().x, 0.0f);
    }
    p->rightButton->Click();
    EXPECT_EQ(p->curIndex, 0);
    EXPECT_EQ(p->freeButtonText->text(), "免费玩");
    p->freePlayButton->Click();
    RunFrames(world, 1);
    EXPECT_EQ(opened, std::vector<std::string>{"https://tap.example/loostudio"});
}

// Runs the helpers in the Vantu channel, where a tile's isVantu flag changes what it opens.
class PromotionVantu : public Promotion {
protected:
    PromotionVantu() : Promotion("Vantu") {}
};

TEST_F(PromotionVantu, AVantuTileOpensThePlatformsAppAndAPlainOneTheSite) {
    // The placeholder is filled from VantuGameIds, so a press on the Dravik tile ends in 40213.
    platform.host().settings().platformPage = "https://ossel.example/game/{id}";
    GameObject* vm = world.CreateDetached("VantuManager");
    vm->AddComponent<VantuManager>()->mainScene = "";
    world.Adopt(vm);
    PeloGameItem* item = Tile(true);
    item->OnPress();
    // The same tile is pressed again without a new Init(), so the flag has to be read at the press
    // and not remembered from setup.
    item->isVantu = false;
    item->OnPress();
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://ossel.example/game/40213", item->data->android_Ossel_URL}));
}

}  // namespace
}  // namespace loo::test
