#pragma once
// The driver's `ad` command: {"do": "ad", "action": "watch"} lets the stand-in ad
// on screen run to its end and close, "close" presses its close button early,
// "click" presses the ad. Header-only: the native library does not link the app
// library; the game's main, which links both, calls RegisterNativeDriverCommands().
#include "engine/app/Driver.h"
#include "engine/native/NativePlatform.h"

namespace loo {

inline void RegisterNativeDriverCommands() {
    Driver::AddCommand("ad", [](Driver&, const DriverArgs& a) -> nlohmann::json {
        a.Only({"action"});
        std::string action = a.String("action");
        if (!NativePlatform::HasCurrent()) throw DriverError("no native platform is running");
        std::string err = NativePlatform::Current().ads().Act(action);
        if (!err.empty()) throw DriverError(err);
        return nullptr;
    });
}

}  // namespace loo
