// The carousel of the maker's entries and the promotion tile.
#include "platform/CrossPromotion.h"
#include "platform/VantuManager.h"
#include "tests/platform/PlatformFixture.h"

namespace loo::test {
namespace {

class Promotion : public PlatformTest {
protected:
    explicit Promotion(const std::string& channel = "GooglePlay")
        : PlatformTest(channel, {{"QQGroupUrl", "https://group.example/join"},
                                 {"MakerPageTapTap", "https://tap.example/loostudio"},
                                 {"VantuGameIds", {{"Dravik", "40213"}}}}) {}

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
    p->UpdateBackground(1);
    p->Next();
    EXPECT_EQ(p->curIndex, 0);
    EXPECT_EQ(p->freeButtonText->text(), "免费玩");
    p->Previous();
    EXPECT_EQ(p->curIndex, 1);
    EXPECT_EQ(p->freeButtonText->text(), "加群");
    p->UpdateBackground(5);  // past the end: nothing changes
    EXPECT_EQ(p->curIndex, 1);
    Ref<AdsPanel> ref = p;
    p->FreePlayBtnClick();
    RunFrames(world, 1);
    EXPECT_EQ(opened, std::vector<std::string>{"https://group.example/join"});
    EXPECT_EQ(ref.Get(), nullptr);  // the carousel is gone after its action
}

TEST_F(Promotion, ATileInAStoreBuildOpensTheStorePage) {
    PeloGameItem* item = Tile(true);
    EXPECT_EQ(item->data->gameType, EGameType::Dravik);
    item->OnPress();
    EXPECT_EQ(opened, std::vector<std::string>{item->data->androidUrl});
}

class PromotionVantu : public Promotion {
protected:
    PromotionVantu() : Promotion("Vantu") {}
};

TEST_F(PromotionVantu, AVantuTileOpensThePlatformsAppAndAPlainOneTheSite) {
    platform.host().settings().platformPage = "https://ossel.example/game/{id}";
    GameObject* vm = world.CreateDetached("VantuManager");
    vm->AddComponent<VantuManager>()->mainScene = "";
    world.Adopt(vm);
    PeloGameItem* item = Tile(true);
    item->OnPress();
    item->isVantu = false;
    item->OnPress();
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://ossel.example/game/40213", item->data->android_Ossel_URL}));
}

}  // namespace
}  // namespace loo::test
