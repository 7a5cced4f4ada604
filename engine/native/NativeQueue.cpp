#include "engine/native/NativeQueue.h"

#include <exception>

#include "engine/core/Log.h"

namespace loo {

void NativeQueue::Post(Event e) {
    if (!e) return;
    std::lock_guard lock(m_mutex);
    m_events.push_back(std::move(e));
}

size_t NativeQueue::Drain() {
    // Most frames nothing came in: return before making a deque, which takes heap memory even empty.
    {
        std::lock_guard lock(m_mutex);
        if (m_events.empty()) return 0;
    }
    std::deque<Event> batch;
    {
        std::lock_guard lock(m_mutex);
        batch.swap(m_events);
    }
    for (auto& e : batch) {
        try {
            e();
        } catch (const std::exception& ex) {
            Log::Error("native: event handler threw: {}", ex.what());
        }
    }
    return batch.size();
}

size_t NativeQueue::Size() const {
    std::lock_guard lock(m_mutex);
    return m_events.size();
}

void NativeQueue::Clear() {
    std::lock_guard lock(m_mutex);
    m_events.clear();
}

}  // namespace loo
