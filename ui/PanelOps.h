#pragma once
// Calls into panels of the later screens (settings, gift) through their bound
// operations, so a panel that is not built yet, or missing from the scene, is a
// logged skip rather than a hard dependency.
#include "engine/core/Component.h"
#include "engine/core/Type.h"

namespace loo {

// Runs the first operation of that name taking that kind of argument; false when
// the component is none or has no such operation.
bool CallPanelOp(Component* c, const char* op, ArgKind kind, const Arg& arg);

inline bool CallPanelOp(Component* c, const char* op) {
    return CallPanelOp(c, op, ArgKind::None, Arg{});
}
inline bool CallPanelOp(Component* c, const char* op, int v) {
    return CallPanelOp(c, op, ArgKind::Int, Arg{v});
}
inline bool CallPanelOp(Component* c, const char* op, bool v) {
    return CallPanelOp(c, op, ArgKind::Bool, Arg{v});
}

}  // namespace loo

namespace loo {

class GameCtrl;

// The scene's game controller, never a new one; none (logged, naming the caller) when
// the scene has none.
GameCtrl* PanelCtrl(const char* who);

}  // namespace loo
