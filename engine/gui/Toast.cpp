/*
 * Hands messages to the current world's GuiSystem and reads back the one showing, or none without
 * a world or GUI.
 */
#include "engine/gui/Toast.h"

#include "engine/gui/GuiSystem.h"

namespace loo {

void Toast::Show(const std::string& text, float seconds) { GuiSystem::For(World::Current()).ShowToast(text, seconds); }

std::optional<std::string> Toast::Current() {
    if (!World::HasCurrent()) return std::nullopt;
    GuiSystem* g = GuiSystem::Find(World::Current());
    return g ? g->toast() : std::nullopt;
}

}  // namespace loo
