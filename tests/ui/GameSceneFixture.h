#pragma once
// The game scene as the app loads it (every panel, the controller, the unit, the ad
// manager) in a world of its own, with an in-memory save, the stand-in ad network
// and a chosen screen.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/AppConfig.h"
#include "engine/audio/AudioSource.h"
#include "engine/device/Device.h"
#include "engine/native/NativePlatform.h"
#include "engine/render/Screen.h"
#include "engine/save/Prefs.h"
#include "engine/template/Scene.h"
#include "engine/template/Template.h"
#include "game/GameCtrl.h"
#include "services/SoundManager.h"
#include "tests/support/TestWorld.h"
#include "ui/UIManager.h"

namespace loo::test {

class GameScene : public ::testing::Test {
protected:
    static NativeSettings Ads() {
        NativeSettings s;
        s.ads.latency = 0.5f;
        s.ads.rewardSeconds = 1;
        return s;
    }

    GameScene() : platform(Ads()) {
        Screen::Set(1334, 750);
        store.Open(dir / "save.db");
        SetPrefs(&store);
        AppConfig c;
        c.date = "2024-11-05";
        c.dataDir = dir.path().string();
        AppConfig::Set(c);
        Device::SetLanguageOverride("en");
        Templates::AddAssetRoot(kFixtures);
    }
    ~GameScene() override {
        Templates::RemoveAssetRoot(kFixtures);
        GameCtrl::Ads() = {};
        SetPrefs(nullptr);
        AppConfig::Set({});
        Device::SetLanguageOverride("");
        Screen::Set(Screen::kDefaultWidth, Screen::kDefaultHeight);
    }

    // Loads the game scene and runs its first frame (the controller shows the home screen).
    void Open() {
        platform.Attach(world);
        ASSERT_TRUE(Scenes::LoadNow(world, "Scenes/Game"));
        RunFrames(world, 1);
        ctrl = GameCtrl::Peek();
        ASSERT_NE(ctrl, nullptr);
    }

    template <class P>
    P* Panel(Ref<BasePanelUI>& field) {
        auto* p = dynamic_cast<P*>(field.Get());
        EXPECT_NE(p, nullptr);
        return p;
    }

    // Plays catalogue entry `id` with the test level's template in its place, as a tile would.
    void Play(int id, const std::string& templateName = "L_Test") {
        ctrl->levelDatas.at(size_t(id - 1)).levelName = templateName;
        Ref<GameCtrl> c = ctrl;
        ctrl->LoadLevel(id, [c] { c->ShowPlayPanel(); });
        ASSERT_NE(ctrl->curGameLevel.Get(), nullptr) << templateName;
    }

    void Seconds(float s) { RunFrames(world, int(s * 30 + 0.5f)); }

    // Effect channels playing `clip` right now (sounds started this frame count).
    int Playing(const std::string& clip) {
        int n = 0;
        for (auto& ch : SoundManager::Instance()->audioChannels)
            if (AudioSource* s = ch.Get();
                s && s->isPlaying() && s->clip() && s->clip()->name() == "Sound/" + clip)
                ++n;
        return n;
    }

    static bool Shown(GameObject* g) { return g && g->activeSelf(); }
    template <class C>
    static bool Shown(const Ref<C>& r) {
        C* c = r.Get();
        if constexpr (std::is_same_v<C, GameObject>)
            return c && c->activeSelf();
        else
            return c && c->gameObject()->activeSelf();
    }

    inline static const std::string kFixtures = std::string(LOO_SOURCE_DIR) + "/tests/ui/fixtures";

    TempDir dir;
    SaveStore store;
    NativePlatform platform;
    World world;
    GameCtrl* ctrl = nullptr;
};

}  // namespace loo::test
