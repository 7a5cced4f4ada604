#pragma once
// The named-event bus. Only a handful of events travel on it; most calls between
// subsystems go through the single instances directly.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Bind.h"
#include "game/core/Singleton.h"

namespace loo::PeloEvent {

using EventArg = std::string;  // the game's pushes carry no arguments; names stand in for objects

struct MEventArgs {
    std::vector<EventArg> args;
    bool hasArgs = false;  // "none" differs from an empty array
};

struct Event {
    std::string type;
    const Object* obj = nullptr;
    MEventArgs eventArgs;
};

// A handler is equal to another when it has the same target and the same method name.
struct EventHandler {
    const Object* target = nullptr;
    std::string method;
    std::function<void(const Object* sender, const Event& e)> fn;
    bool SameAs(const EventHandler& o) const { return target == o.target && method == o.method; }
};

class EventManager : public Singleton<EventManager> {
    LOO_COMPONENT(EventManager, Behaviour)
public:
    bool Init() { return true; }
    void Register(const std::string& type, EventHandler handler);
    void UnRegister(const std::string& type, const EventHandler& handler);
    void PushEvent(const std::string& type, const Object* obj, const std::vector<EventArg>* args);
    void Release() { m_dicHandlerDic.clear(); }
    size_t HandlerCount(const std::string& type) const;

private:
    std::map<std::string, std::vector<EventHandler>> m_dicHandlerDic;
};

}  // namespace loo::PeloEvent
