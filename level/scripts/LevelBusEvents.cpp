/*
 * Two components that pass a bus event on to a wired event. Each listens from OnEnable to
 * OnDisable and ignores the sender and arguments.
 */
#include "level/scripts/LevelBusEvents.h"

namespace loo {
namespace {

template <class T>
PeloEvent::EventHandler HandlerOf(T* self) {
    // Both Register and UnRegister get their handler from here, so the owner and the name are the
    // same in each.
    return {self, "GetEvent", [self](const Object* s, const PeloEvent::Event& e) { self->GetEvent(s, e); }};
}

}  // namespace

void Level5Mao::Bind(TypeBuilder<Level5Mao>& b) {
    b.field("Get5MaoEvent", &Level5Mao::Get5MaoEvent);
}

void Level5Mao::OnEnable() {
    PeloEvent::EventManager::Instance()->Register(kEvent, HandlerOf(this));
}

void Level5Mao::OnDisable() {
    // Peek can yield null, and then there is no bus left to leave.
    if (auto* bus = PeloEvent::EventManager::Peek()) bus->UnRegister(kEvent, HandlerOf(this));
}

void Level5Mao::GetEvent(const Object*, const PeloEvent::Event&) {
    Get5MaoEvent.Invoke();
}

void LevelLevelId::Bind(TypeBuilder<LevelLevelId>& b) {
    b.field("LevelIdEvent", &LevelLevelId::LevelIdEvent);
}

void LevelLevelId::OnEnable() {
    PeloEvent::EventManager::Instance()->Register(kEvent, HandlerOf(this));
}

void LevelLevelId::OnDisable() {
    if (auto* bus = PeloEvent::EventManager::Peek()) bus->UnRegister(kEvent, HandlerOf(this));
}

void LevelLevelId::GetEvent(const Object*, const PeloEvent::Event&) {
    LevelIdEvent.Invoke();
}

LOO_REGISTER(Level5Mao)
LOO_REGISTER(LevelLevelId)

}  // namespace loo
