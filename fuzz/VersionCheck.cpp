// The version check's answer body, as the platform's server might send it: parsed the
// way the manager parses it, then handed to the manager with its update dialog.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/gui/Button.h"
#include "engine/gui/Text.h"
#include "fuzz/support/FuzzSupport.h"
#include "game/Main.h"
#include "platform/VantuManager.h"
#include "platform/VantuUpdate.h"

// Works out from the parsed body whether the update dialog should open, then gives the same body
// to a real VantuManager and stops the run if the dialog disagrees. The scene is built by hand
// with current version 5, and its references are set while the objects are still detached, so
// adoption finds them ready. An open dialog is then answered through one of its two handlers,
// picked by the input's length.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace loo;
    static const bool once = [] {
        fuzz::QuietLog();
        // A forced update's button must never reach a real browser from here.
        Device::SetUrlOpener([](const std::string&) { return true; });
        return true;
    }();
    (void)once;
    std::string body(fuzz::Text(data, size));

    // With exceptions off, bad JSON becomes a discarded value instead of a throw. That is no
    // object, so the parser must refuse it and no dialog is expected.
    nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
    bool wantDialog = false;
    if (auto cud = ParseCheckUpdate(j)) {
        if (!j.is_object()) fuzz::Broken("an answer that is no object was taken");
        // Version 6 with code "100" and a force_update other than "-1" opens the dialog; version 5
        // does not, as it equals curVersion below.
        wantDialog = cud->code == "100" && cud->result && cud->result->force_update != "-1" &&
                     LastVersionNumber(cud->result->last_client_version) > 5;
    } else if (j.is_object()) {
        fuzz::Broken("an object answer was refused");
    }

    World world;
    GameObject* mainGo = world.CreateDetached("Main");
    Main* m = mainGo->AddComponent<Main>();
    m->curVersion = 5;
    world.Adopt(mainGo);

    GameObject* go = world.CreateDetached("VantuManager");
    auto* v = go->AddComponent<VantuManager>();
    v->mainScene = "";
    GameObject* root = world.CreateDetached("UIRoot", go->transform());
    GameObject* dlg = world.CreateDetached("Update", root->transform());
    GameObject* tip = world.CreateDetached("Tip", dlg->transform());
    GameObject* cancel = world.CreateDetached("Cancel", dlg->transform());
    GameObject* ok = world.CreateDetached("Ok", dlg->transform());
    auto* panel = dlg->AddComponent<VantuUpdatePanel>();
    panel->uiRoot = dlg;
    panel->tipText = tip->AddComponent<Text>();
    panel->cancelBtn = cancel->AddComponent<Button>();
    panel->okBtn = ok->AddComponent<Button>();
    // Starts hidden, so a dialog seen after the answer was opened by it.
    dlg->SetActive(false);
    v->uiRoot = root;
    v->vantuUpdatePanel = panel;
    world.Adopt(go);

    v->OnCheckUpdateAnswer(true, 200, "", body);
    if (panel->IsShow() != wantDialog) fuzz::Broken("the dialog does not follow the answer");
    if (panel->IsShow()) {
        // Both ways out of the dialog.
        if (size % 2)
            panel->OnOk();
        else
            panel->OnCancel();
    }
    return 0;
}
