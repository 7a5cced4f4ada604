/*
 * Runs a panel operation found by name and argument kind, and finds the scene's game controller
 * for the panels.
 */
#include "ui/PanelOps.h"

namespace loo {

bool CallPanelOp(Component* c, const char* op, ArgKind kind, const Arg& arg) {
    if (!c || c->IsDestroyed()) return false;
    // Name and argument kind must both match: an operation taking an int is not found by a call
    // without an argument.
    const auto ops = c->Type().AllOps();
    // Bases first: the last match is the most derived class's.
    for (auto it = ops.rbegin(); it != ops.rend(); ++it)
        if ((*it)->name == op && (*it)->arg == kind) {
            (*it)->call(*c, arg);
            return true;
        }
    return false;
}

}  // namespace loo

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/GameCtrl.h"

namespace loo {

GameCtrl* PanelCtrl(const char* who) {
    if (GameCtrl* c = GameCtrl::Peek(); c && !c->IsDestroyed()) return c;
    // The search needs a current world, so it is skipped when there is none.
    if (World::HasCurrent())
        if (GameCtrl* c = World::Current().FindObjectOfType<GameCtrl>(true)) return c;
    Log::Warn("{}: no game controller in the scene; skipped", who);
    return nullptr;
}

}  // namespace loo
