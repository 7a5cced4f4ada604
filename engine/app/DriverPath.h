#pragma once
// Object paths of the driver:
//   "A/B/C"                       names from a root of any scene (the first match wins)
//   "@/Toilet"                    from the live level's root
//   "#GameCtrl/Root/Button"       the object carrying that component type (an active one first)
//   "#StartPanel.button_start"    follows a reference field
//   "#LevelPanel.levelItems[4]"   one entry of a list of references
// Steps chain: "#LevelPanel.levelItems[4].button/Label".
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/World.h"

namespace loo {

// A command that cannot be carried out; the message goes into the answer as it is.
struct DriverError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct PathTarget {
    GameObject* object = nullptr;
    // The component the path went through last (a #Type or a followed component reference);
    // fields and operations are looked up on it first.
    Component* component = nullptr;
    std::string path;  // as written, for messages
};

using LevelRootFn = std::function<GameObject*()>;

// Throws DriverError saying which step failed and why.
PathTarget ResolvePath(World& world, std::string_view path, const LevelRootFn& levelRoot = {});

}  // namespace loo
