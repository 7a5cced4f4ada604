#include "game/core/EventManager.h"

namespace loo::PeloEvent {

void EventManager::Register(const std::string& type, EventHandler handler) {
    m_dicHandlerDic[type].push_back(std::move(handler));
}

void EventManager::UnRegister(const std::string& type, const EventHandler& handler) {
    auto it = m_dicHandlerDic.find(type);
    if (it == m_dicHandlerDic.end()) return;
    auto& list = it->second;
    // The last equal callback goes, as a multicast list removes it.
    for (auto i = list.size(); i-- > 0;)
        if (list[i].SameAs(handler)) {
            list.erase(list.begin() + long(i));
            return;
        }
}

void EventManager::PushEvent(const std::string& type, const Object* obj, const std::vector<EventArg>* args) {
    Event e{type, obj, {}};
    if (args) e.eventArgs = {*args, true};
    auto it = m_dicHandlerDic.find(type);
    if (it == m_dicHandlerDic.end() || it->second.empty()) return;
    // The list as it stood when the push began: handlers may register or unregister.
    auto snapshot = it->second;
    for (auto& h : snapshot) h.fn(obj, e);
}

size_t EventManager::HandlerCount(const std::string& type) const {
    auto it = m_dicHandlerDic.find(type);
    return it == m_dicHandlerDic.end() ? 0 : it->second.size();
}

LOO_REGISTER(EventManager)

}  // namespace loo::PeloEvent
