#pragma once
// Shared look-ups of the level events: object paths for fault lines, the player's unit.
#include <string>

namespace loo {

class GameObject;
class Transform;
class Component;

// "Root/Child/Leaf" by names; "(none)" for nullptr.
std::string ObjectPath(const GameObject* go);
std::string ObjectPath(const Component* c);
// Logs a level-data fault: a reference the operation needs is missing.
void LogMissingRef(const Component* owner, const char* op, const char* field);
// The player's unit (GameCtrl.curUnit) and its transform; nullptr when there is none.
GameObject* UnitObject();
Transform* UnitTransform();
// True when the object or one of its parents is to be destroyed at the end of
// this frame (a level being released): its delayed triggers must not act any more.
bool Leaving(const GameObject* go);

}  // namespace loo
