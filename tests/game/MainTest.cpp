// The bootstrap: the channel from the host, the version label, frame rate and
// screen, the store links per channel.
#include <gtest/gtest.h>

#include "engine/app/AppConfig.h"
#include "engine/device/Device.h"
#include "engine/native/NativePlatform.h"
#include "engine/save/Prefs.h"
#include "engine/save/SaveStore.h"
#include "engine/native/VideoPlayer.h"
#include "engine/template/Scene.h"
#include "game/Main.h"
#include "game/MainSplash.h"
#include "platform/Util.h"
#include "tests/support/TestWorld.h"

namespace loo::test {
namespace {

// Each test gets fresh process-wide state: the constructor sets up the device, the save store and
// the configuration, and the destructor takes them away again. Make then starts a Main on top of
// that state, and the tests read the effects from its fields, from Device, from store or from
// opened, which collects addresses in place of a browser.
struct Bootstrap : ::testing::Test {
    Bootstrap() {
        Device::Reset();
        Device::SetLanguageOverride("en");
        Device::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        store.Open(dir / "save.db");
        SetPrefs(&store);
        AppConfig c;
        c.dataDir = dir.path().string();
        // {0} takes the package name: com.loostudio.dravik gives details?id=com.loostudio.dravik,
        // and an empty name leaves details?id= with nothing behind it.
        c.settings = {{"MarketDetailsPattern", "https://store.example/details?id={0}"},
                      {"MakerPageTapTap", "https://tap.example/loostudio"},
                      {"MakerPageVantu", "https://ossel.example/loostudio"}};
        AppConfig::Set(c);
    }
    ~Bootstrap() override {
        // Prefs was given the address of a member, so it is cleared here, before store itself is
        // destroyed.
        SetPrefs(nullptr);
        AppConfig::Set({});
        Device::Reset();
    }
    // Main as the start-up scene makes it, with `channel` from the host (none: no host).
    Main* Make(const char* hostChannel, EChannelType editorChannel = EChannelType::None) {
        // A null host leaves platform as it is, so a test that calls Make several times must reset
        // platform itself between calls.
        if (hostChannel) {
            NativeSettings s;
            s.host.channel = hostChannel;
            platform = std::make_unique<NativePlatform>(s);
        }
        // The object stays detached until its fields are set, because Adopt is where Main starts
        // up and reads them: the label and the channel are already final when Make returns. The
        // platform must exist by then too, or the host's channel would be missed.
        GameObject* go = world.CreateDetached("Main");
        Main* m = go->AddComponent<Main>();
        m->showVersion = "1.0.3";
        m->gameType = EGameType::LooLogic;
        m->channelType = editorChannel;
        world.Adopt(go);
        return m;
    }
    // Members are destroyed in reverse order, so world and the Main in it go before platform and
    // store, and store goes before the folder with its file.
    TempDir dir;
    SaveStore store;
    std::unique_ptr<NativePlatform> platform;
    World world;
    std::vector<std::string> opened;
};

// A host channel overrides the editor's, which counts only when there is no host, as with CoolApk
// and its _C. The suffix does not follow from channelType alone: rows two and four both end at
// None, yet one is labelled _10 and the other _N.
TEST_F(Bootstrap, TheHostsChannelNamesTheBuildAndMarksTheLabel) {
    const struct {
        const char* host;
        EChannelType editor;
        EChannelType want;
        const char* label;
    } cases[] = {
        {"Vantu", EChannelType::None, EChannelType::Vantu, "1.0.3_2"},
        {"googleplay", EChannelType::GooglePlay, EChannelType::None, "1.0.3_10"},
        {"TapIO", EChannelType::None, EChannelType::TapIO, "1.0.3_9"},
        {nullptr, EChannelType::None, EChannelType::None, "1.0.3_N"},
        {nullptr, EChannelType::CoolApk, EChannelType::CoolApk, "1.0.3_C"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        Main* m = Make(c.host, c.editor);
        EXPECT_EQ(m->channelType, c.want);
        EXPECT_EQ(m->showVersion, c.label);
        EXPECT_EQ(m->startShowVersion, "1.0.3");
        world.DestroyImmediate(m->gameObject());
        // Make does not replace the platform for a null host, so without this reset the fourth row
        // would still find the TapIO platform of the third.
        platform.reset();
    }
}

TEST_F(Bootstrap, ItPacesTheGameKeepsTheScreenOnAndOutlivesTheScene) {
    Main* m = Make("GooglePlay");
    EXPECT_EQ(Device::TargetFrameRate(), 30);
    RunFrames(world, 1);
    EXPECT_TRUE(Device::KeepScreenOn());
    EXPECT_FALSE(m->peloGameDataList().empty());
    // Clears the scene as a scene change would; the unchanged pointer from Peek shows that Main is
    // not among the scene's objects.
    world.DestroySceneObjects(world.ActiveScene());
    EXPECT_EQ(Main::Peek(), m);
}

// The flag moves CoolApk from android_COOL_URL to android_Ossel_URL but leaves GooglePlay at
// androidUrl. Each row names its link as a member pointer, so the test holds no copy of the
// address.
TEST_F(Bootstrap, StoreLinksFollowTheChannel) {
    const struct {
        const char* host;
        bool isVantu;
        std::string PeloGameData::*link;
    } cases[] = {
        {"TapIO", false, &PeloGameData::android_TAP_URL},
        {"GooglePlay", true, &PeloGameData::androidUrl},
        {"GooglePlay", false, &PeloGameData::androidUrl},
        {"Vantu", false, &PeloGameData::android_Ossel_URL},
        {"CoolApk", false, &PeloGameData::android_COOL_URL},
        {"CoolApk", true, &PeloGameData::android_Ossel_URL},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.host) + (c.isVantu ? " vantu" : ""));
        opened.clear();
        Main* m = Make(c.host);
        m->InitPeloGameData();
        const PeloGameData* d = m->GetPeloGameData(EGameType::Dravik);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(m->OpenGameOnMarket(d, c.isVantu));
        EXPECT_EQ(opened, std::vector<std::string>{(*d).*c.link});
        world.DestroyImmediate(m->gameObject());
        platform.reset();
    }
}

TEST_F(Bootstrap, AMissingTitleOpensNothingAndRandomPicksAreOtherTitles) {
    Main* m = Make("GooglePlay");
    m->InitPeloGameData();
    EXPECT_FALSE(m->OpenGameOnMarket(nullptr, false));
    m->SetCurGameType(EGameType::None);
    EXPECT_FALSE(m->OpenCurGameOnMarket(false));
    EXPECT_FALSE(m->curGameData().has_value());
    EXPECT_TRUE(opened.empty());
    m->SetCurGameType(EGameType::LooLogic);
    // The pick is random, so twenty draws make a repeat of the current title likely to show, not
    // certain.
    for (int i = 0; i < 20; ++i) {
        const PeloGameData* d = m->GetRandomPeloGameData();
        ASSERT_NE(d, nullptr);
        EXPECT_NE(d->gameType, EGameType::LooLogic);
    }
}

TEST_F(Bootstrap, GameStartsAreCountedInTheSave) {
    Main* m = Make(nullptr);
    m->SetEnterGameNumber();
    m->SetEnterGameNumber();
    EXPECT_EQ(m->enterGameNumber, 2);
    EXPECT_EQ(store.GetInt("EnterGameNumber_u"), 2);
}

TEST_F(Bootstrap, PageOpenersUseTheConfiguredAddresses) {
    Main* m = Make("GooglePlay");
    Util::MoreGame();
    Util::OpenOnMarket("");
    Util::OpenOnMarket("com.loostudio.dravik");
    // The channel is looked up at the call, so the same MoreGame now opens the Vantu page instead
    // of the TapTap one.
    m->channelType = EChannelType::Vantu;
    Util::MoreGame();
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://tap.example/loostudio", "https://store.example/details?id=",
                                        "https://store.example/details?id=com.loostudio.dravik",
                                        "https://ossel.example/loostudio"}));
}

}  // namespace
}  // namespace loo::test

namespace loo::test {
namespace {

TEST(StartUpScenes, TheLogoHoldsForItsTimeThenTheNextSceneComes) {
    World world;
    GameObject* go = world.CreateDetached("Logo");
    auto* logo = go->AddComponent<LogoPanel>();
    logo->logoDurTime = 0.5f;
    logo->NextScene = "Scenes/Demo";
    world.Adopt(go);
    RunFrames(world, 12);  // 0.4 s
    EXPECT_NE(Scenes::ActiveSceneName(world), "Demo");
    // At 1/30 s a frame this makes 18 frames or 0.6 s, past the 0.5 s hold.
    RunFrames(world, 6);
    EXPECT_EQ(Scenes::ActiveSceneName(world), "Demo");
}

TEST(StartUpScenes, TheSplashVideoLoadsTheGameWhenItEndsOrIsTouched) {
    World world;
    GameObject* go = world.CreateDetached("Splash");
    auto* splash = go->AddComponent<SplashVideo>();
    splash->mainScene = "Scenes/Demo";
    world.Adopt(go);
    RunFrames(world, 2);
    // The test adds no player itself; SplashVideo must have put one on its object and started it
    // within two frames.
    VideoPlayer* v = go->GetComponent<VideoPlayer>();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->isPlaying());
    v->Skip();
    RunFrames(world, 2);
    EXPECT_EQ(Scenes::ActiveSceneName(world), "Demo");
}

}  // namespace
}  // namespace loo::test
