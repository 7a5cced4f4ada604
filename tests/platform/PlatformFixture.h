/*
 * Gives a test a world wired to the native side, and points the process-wide device, preferences
 * and app settings at the fixture's own temporary folder and store until the test ends. A test
 * hands its channel and settings to the constructor, adds managers with MakeMain and MakeAds, and
 * lets time pass with Seconds. The managers are built detached, filled in and only then adopted,
 * so their fields are already set when the world takes them over.
 */
#pragma once
// A world with the desktop native side, a save store and settings, and the start-up
// managers made from code the way the start-up scene makes them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/AppConfig.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/native/NativePlatform.h"
#include "engine/save/Prefs.h"
#include "engine/save/SaveStore.h"
#include "game/ConsentPanel.h"
#include "game/Main.h"
#include "platform/SDKManager.h"
#include "tests/support/TestWorld.h"

namespace loo::test {

class PlatformTest : public ::testing::Test {
protected:
    static NativeSettings Native(const std::string& channel) {
        NativeSettings s;
        s.host.channel = channel;
        s.ads.latency = 0.5f;
        s.ads.rewardSeconds = 1;
        s.antiAddiction.delay = 0.5f;
        return s;
    }

    explicit PlatformTest(const std::string& channel = "GooglePlay", nlohmann::json settings = {})
        : platform(Native(channel)) {
        Device::Reset();
        Device::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        store.Open(dir / "save.db");
        SetPrefs(&store);
        AppConfig c;
        c.dataDir = dir.path().string();
        c.channel = channel;
        // The default argument is a null value, not an object, so it is swapped for an empty
        // object here.
        c.settings = settings.is_object() ? settings : nlohmann::json::object();
        AppConfig::Set(c);
        platform.Attach(world);
    }
    ~PlatformTest() override {
        // This body runs before the members are destroyed, so the global pointer to the store and
        // the URL opener holding `this` are dropped while both still exist.
        SetPrefs(nullptr);
        AppConfig::Set({});
        Device::Reset();
    }

    // Main on its own object (its Start hands over to the ad manager).
    Main* MakeMain(EGameType title = EGameType::LooLogic) {
        GameObject* go = world.CreateDetached("Main");
        Main* m = go->AddComponent<Main>();
        m->gameType = title;
        m->showVersion = "1.0.3";
        world.Adopt(go);
        return m;
    }
    // The ad manager with the one working network in both queues.
    SDKManager* MakeAds(bool withDialog, std::vector<EADType> rewardQueue = {EADType::Gad}) {
        GameObject* go = world.CreateDetached("SDKManager");
        SDKManager* s = go->AddComponent<SDKManager>();
        s->Gad = true;
        s->Umeng = true;
        s->vantuFcm = true;
        s->bannerAdType = EADType::Gad;
        s->rewardVideoQueue = std::move(rewardQueue);
        s->interQueue = {EADType::Gad};
        if (withDialog) {
            GameObject* p = world.CreateDetached("PrivacyUI", go->transform());
            GameObject* terms = world.CreateDetached("Terms", p->transform());
            auto* text = terms->AddComponent<PrivacyHyperText>();
            text->SetText("GameName asks you to read 《隐私政策》 and 《用户协议》 before playing GameName.");
            GameObject* ok = world.CreateDetached("Ok", p->transform());
            GameObject* cancel = world.CreateDetached("Cancel", p->transform());
            auto* ui = p->AddComponent<PrivacyUI>();
            ui->hyperText = text;
            ui->okButton = ok->AddComponent<Button>();
            ui->cancelButton = cancel->AddComponent<Button>();
            // Hidden before the adoption below, so the dialog enters the world inactive, hanging
            // under the manager's transform.
            p->SetActive(false);
            s->privacyUI = ui;
            dialog = ui;
        }
        world.Adopt(go);
        return s;
    }

    // Counts 30 frames to a second and rounds to the nearest: 0.25 s is 7.5, plus 0.5 gives 8
    // frames.
    void Seconds(float s) { RunFrames(world, int(s * 30 + 0.5f)); }

    // Destruction runs in reverse order: the store goes before the folder with its save.db, the
    // platform before the world.
    TempDir dir;
    World world;
    NativePlatform platform;
    SaveStore store;
    std::vector<std::string> opened;
    Ref<PrivacyUI> dialog;
};

}  // namespace loo::test
