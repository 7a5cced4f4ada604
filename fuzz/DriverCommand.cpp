// Lines of the driver protocol, parsed and run against a small world of its own. Only
// commands that stay in memory run; the rest are parsed and checked, never executed.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/app/Driver.h"
#include "engine/core/World.h"
#include "engine/gui/Button.h"
#include "engine/gui/Text.h"
#include "engine/save/SaveStore.h"
#include "fuzz/support/FuzzSupport.h"
#include "game/GameDriver.h"

namespace {

// Commands that touch nothing outside the process (no files, no level loading).
bool Runs(const nlohmann::json& cmd) {
    static const std::set<std::string> safe = {"wait", "until", "get",  "call", "state",     "log",
                                               "store", "store_set", "expect", "quit", "key", "mouse",
                                               "press", "tap",  "tap_world", "drag"};
    if (!cmd.is_object()) return true;  // refused before any command runs
    auto it = cmd.find("do");
    return it == cmd.end() || !it->is_string() || safe.count(it->get<std::string>()) > 0;
}

void CheckAnswer(const nlohmann::json& a) {
    if (!a.is_object() || !a.contains("ok") || !a["ok"].is_boolean()) loo::fuzz::Broken("an answer without \"ok\"");
    if (!a["ok"].get<bool>() && !a.value("error", nlohmann::json()).is_string())
        loo::fuzz::Broken("a failure without its error text");
    std::string line = loo::Driver::AnswerLine(a);
    if (line.find('\n') != std::string::npos) loo::fuzz::Broken("an answer of more than one line");
    if (nlohmann::json::parse(line, nullptr, false).is_discarded()) loo::fuzz::Broken("an answer that is no JSON");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace loo;
    static const bool once = [] {
        fuzz::QuietLog();
        InstallGameDriver();
        return true;
    }();
    (void)once;

    World world;
    GameObject* root = world.CreateObject("Root");
    GameObject* panel = world.CreateObject("Panel", root->transform());
    panel->AddComponent<Text>()->SetText("hello");
    world.CreateObject("Ok", panel->transform())->AddComponent<Button>();
    SaveStore store;  // never opened: writes stay in memory

    // Real frames for the first few steps of an input, counted ones after that: a long
    // wait costs nothing and still ends the same way.
    int frames = 0;
    Driver driver(world, &store, [&] {
        if (frames++ < 30) world.Frame(1.0f / 30.0f);
        return true;
    });

    // Several lines make a short script, one command each.
    std::string_view text = fuzz::Text(data, size);
    for (int lines = 0; lines < 8 && !text.empty() && !driver.Finished(); ++lines) {
        size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        nlohmann::json cmd = nlohmann::json::parse(line.begin(), line.end(), nullptr, false);
        if (!cmd.is_discarded() && !Runs(cmd)) continue;
        nlohmann::json answer = driver.Handle(line);
        CheckAnswer(answer);
        if (cmd.is_discarded() && answer["ok"].get<bool>()) fuzz::Broken("bad JSON was taken");
    }
    return 0;
}
