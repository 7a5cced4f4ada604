/*
 * Look-ups shared by the level events, written to accept missing objects: null gives a placeholder
 * text, nullptr or false.
 */
#include "level/LevelRefs.h"

#include <vector>

#include "actors/UnitMovement.h"
#include "engine/core/Log.h"
#include "game/GameCtrl.h"

namespace loo {

std::string ObjectPath(const GameObject* go) {
    if (!go) return "(none)";
    std::vector<const std::string*> names;
    // The walk runs from the leaf up to the root, so the names are joined in reverse afterwards.
    // Pointers to the names avoid copying each string.
    for (const Transform* t = go->transform(); t; t = t->parent()) names.push_back(&t->gameObject()->name());
    std::string out;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!out.empty()) out += '/';
        out += **it;
    }
    return out;
}

std::string ObjectPath(const Component* c) {
    return c ? ObjectPath(c->gameObject()) : "(none)";
}

void LogMissingRef(const Component* owner, const char* op, const char* field) {
    Log::Error("{}: {}.{}: {} is not set or gone; skipped", ObjectPath(owner),
               owner ? owner->Type().name : std::string("?"), op, field);
}

GameObject* UnitObject() {
    GameCtrl* ctrl = GameCtrl::Instance();
    UnitMovement* unit = ctrl ? ctrl->curUnit.Get() : nullptr;
    return unit ? unit->gameObject() : nullptr;
}

Transform* UnitTransform() {
    GameObject* go = UnitObject();
    return go ? go->transform() : nullptr;
}

bool Leaving(const GameObject* go) {
    // The parents count too, because they take their children with them: with only Level marked as
    // destroyed, Level/Door/Switch is leaving as well.
    for (const GameObject* g = go; g; g = g->transform()->parent() ? g->transform()->parent()->gameObject() : nullptr)
        if (g->IsDestroyed()) return true;
    return false;
}

}  // namespace loo
