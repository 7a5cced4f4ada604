#pragma once
// Levels that answer an event pushed by an in-level panel on the event bus.
#include "engine/core/Bind.h"
#include "engine/core/WiredEvent.h"
#include "game/core/EventManager.h"

namespace loo {

// "Event_Get5Mao": the hint's question panel in "L_5Jiao" was answered.
class Level5Mao : public Behaviour {
    LOO_COMPONENT(Level5Mao, Behaviour)
public:
    static void Bind(TypeBuilder<Level5Mao>& b);
    static constexpr const char* kEvent = "Event_Get5Mao";

    VoidEvent Get5MaoEvent;

    void OnEnable() override;
    void OnDisable() override;
    void GetEvent(const Object* sender, const PeloEvent::Event& args);
};

// "Event_LevelId": the level name was pressed up to the level's real number.
class LevelLevelId : public Behaviour {
    LOO_COMPONENT(LevelLevelId, Behaviour)
public:
    static void Bind(TypeBuilder<LevelLevelId>& b);
    static constexpr const char* kEvent = "Event_LevelId";

    VoidEvent LevelIdEvent;

    void OnEnable() override;
    void OnDisable() override;
    void GetEvent(const Object* sender, const PeloEvent::Event& args);
};

}  // namespace loo
