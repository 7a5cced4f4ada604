/*
 * Connects the running game to the engine's driver, which can read the game's state as JSON, start
 * a level and find the current level's root object. InstallGameDriver registers the three hooks,
 * and each of them looks the controller up again when it runs, so a scene change leaves no stale
 * pointer behind. The hooks also cope with a scene that has no controller: the state reports null,
 * the level command throws and the root is null.
 */
#include "game/GameDriver.h"

#include "actors/UnitMovement.h"
#include "engine/app/Driver.h"
#include "engine/device/Device.h"
#include "engine/native/NativePlatform.h"
#include "game/GameCtrl.h"

namespace loo {

namespace {

// The controller of the running scene, if it has one; never makes one.
GameCtrl* Ctrl() {
    // Peek may still hand back a controller that is already destroyed, hence the second test
    // before falling back to a search of the world.
    if (GameCtrl* c = GameCtrl::Peek(); c && !c->IsDestroyed()) return c;
    return World::HasCurrent() ? World::Current().FindObjectOfType<GameCtrl>(true) : nullptr;
}

nlohmann::json ShownPanels() {
    nlohmann::json names = nlohmann::json::array();
    if (!World::HasCurrent()) return names;
    // A panel counts only when it is marked as shown and its whole parent chain is active.
    for (BasePanelUI* p : World::Current().FindObjectsOfType<BasePanelUI>(true))
        if (p->IsShow() && p->gameObject()->activeInHierarchy()) names.push_back(p->gameObject()->name());
    return names;
}

nlohmann::json State() {
    nlohmann::json s = nlohmann::json::object();
    if (GameCtrl* c = Ctrl()) {
        s["gameState"] = EnumName(c->gameState);
        s["gameResult"] = c->gameResult;
        s["curLevelId"] = c->curLevelId;
        s["curLevelTemplateName"] = c->curLevelTemplateName;
        s["curMaxLevelId"] = c->curMaxLevelId;
        s["keyCount"] = c->keyCount;
        s["curHatId"] = c->curHatId;
        s["haveHatList"] = c->haveHatList;
        if (UnitMovement* u = c->curUnit.Get()) {
            Vec3 p = u->transform()->position();
            s["unit"] = {p.x, p.y};
        } else {
            s["unit"] = nullptr;
        }
    } else {
        // Without a controller gameState is null and the other controller fields are left out;
        // panels, toast and ad are still reported.
        s["gameState"] = nullptr;
    }
    s["shownPanels"] = ShownPanels();
    auto toast = Device::LastToast();
    s["toast"] = toast ? nlohmann::json(*toast) : nlohmann::json(nullptr);
    s["adShowing"] = NativePlatform::HasCurrent() && NativePlatform::Current().ads().IsShowing();
    return s;
}

// {"do": "level", "id": N} enters level N as its level-select tile would;
// "template": "L_Name" plays that template as level N (levels not yet in the catalogue).
nlohmann::json LevelCommand(Driver&, const DriverArgs& a) {
    a.Only({"id", "template"});
    GameCtrl* c = Ctrl();
    if (!c) throw DriverError("no GameCtrl in the scene");
    int id = int(a.Int("id", -1000000, 1000000));
    // The callback holds a Ref, not the raw pointer, so it does nothing if the controller is gone
    // by the time the load calls it.
    Ref<GameCtrl> ctrl = c;
    auto play = [ctrl] {
        if (GameCtrl* g = ctrl.Get()) g->ShowPlayPanel();
    };
    if (auto name = a.OptString("template")) {
        // The name is appended to "LevelV2/", so separators and ".." are refused to keep it a bare
        // template name.
        if (name->empty() || name->find('/') != std::string::npos || name->find("..") != std::string::npos)
            throw DriverError("template must be a plain template name");
        c->LoadLevelTemplate(id, *name, play);
    } else {
        c->LoadLevel(id, play);
    }
    if (!c->curGameLevel) throw DriverError("id " + std::to_string(id) + ": nothing loaded (see the log)");
    return {{"id", c->curLevelId}, {"template", c->curLevelTemplateName}};
}

}  // namespace

void InstallGameDriver() {
    Driver::SetStateProvider(State);
    // Removing the old command before adding it lets the install run more than once.
    Driver::RemoveCommand("level");
    Driver::AddCommand("level", LevelCommand);
    Driver::SetLevelRootProvider([]() -> GameObject* {
        GameCtrl* c = Ctrl();
        GameLevel* level = c ? c->curGameLevel.Get() : nullptr;
        return level ? level->gameObject() : nullptr;
    });
}

}  // namespace loo
