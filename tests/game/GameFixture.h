#pragma once
// A world with the game controller, the unit and an in-memory save store: what the
// game scene gives the controller, without the window.
#include <gtest/gtest.h>

#include <string>

#include "actors/UnitAnimation.h"
#include "actors/UnitHat.h"
#include "actors/UnitMovement.h"
#include "engine/app/AppConfig.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/save/Prefs.h"
#include "engine/template/Template.h"
#include "game/GameCtrl.h"
#include "tests/support/TestWorld.h"

namespace loo::test {

class GameFixture : public ::testing::Test {
protected:
    static constexpr const char* kDate = "2024-11-05";

    GameFixture() {
        store.Open(dir / "save.db");
        SetPrefs(&store);
        AppConfig c;
        c.date = kDate;
        AppConfig::Set(c);
        Templates::AddAssetRoot(kFixtures);
    }
    ~GameFixture() override {
        GameCtrl::Ads() = {};
        Templates::RemoveAssetRoot(kFixtures);
        SetPrefs(nullptr);
        AppConfig::Set({});
    }

    // The unit as the game scene has it, and the controller, started (one frame).
    GameCtrl* Start() {
        GameObject* u = world.CreateObject("Unit");
        auto* rb = u->AddComponent<Rigidbody2D>();
        rb->gravityScale = 12;
        auto* box = u->AddComponent<BoxCollider2D>();
        box->size = {0.7f, 0.9f};
        box->offset = {0, 0.45f};
        unit = u->AddComponent<UnitMovement>();
        GameObject* a = world.CreateObject("Anim", u->transform());
        anim = a->AddComponent<UnitAnimation>();
        hat = a->AddComponent<UnitHat>();
        u->SetActive(false);

        ctrl = world.CreateObject("GameCtrl")->AddComponent<GameCtrl>();
        ctrl->curUnit = unit;
        ctrl->curUnitAnimation = anim;
        ctrl->curUnitHat = hat;
        RunFrames(world, 1);
        return ctrl;
    }

    // Plays `templateName` in place of catalogue entry `id`, as the level-select tile would.
    bool Load(int id, const std::string& templateName = "L_Test") {
        ctrl->levelDatas.at(size_t(id - 1)).levelName = templateName;
        ctrl->LoadLevel(id, [this] { ctrl->ShowPlayPanel(); });
        return ctrl->curGameLevel.Get() != nullptr;
    }

    void Seconds(float s) { RunFrames(world, int(s * 30 + 0.5f)); }

    inline static const std::string kFixtures = std::string(LOO_SOURCE_DIR) + "/tests/game/fixtures";

    TempDir dir;
    SaveStore store;
    World world;
    GameCtrl* ctrl = nullptr;
    UnitMovement* unit = nullptr;
    UnitAnimation* anim = nullptr;
    UnitHat* hat = nullptr;
};

}  // namespace loo::test
