#include "level/scripts/PlayPanelRef.h"

#include "engine/core/Log.h"
#include "game/GameCtrl.h"
#include "ui/PlayPanel.h"

namespace loo {

PlayPanel* CurPlayPanel(const std::string& who) {
    // Peek, not Instance: scripts also ask while the scene is being torn down.
    GameCtrl* ctrl = GameCtrl::Peek();
    auto* panel = ctrl ? dynamic_cast<PlayPanel*>(ctrl->playPanel.Get()) : nullptr;
    if (!panel) Log::Warn("{}: no play panel", who);
    return panel;
}

}  // namespace loo
