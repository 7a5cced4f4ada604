#pragma once
// The play panel the level scripts listen to; logs and yields none when the
// scene has no play panel.
#include <string>

namespace loo {

class PlayPanel;

PlayPanel* CurPlayPanel(const std::string& who);

}  // namespace loo
