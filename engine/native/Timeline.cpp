/*
 * Runs delayed callbacks on a clock that moves only when Advance is called.
 */
#include "engine/native/Timeline.h"

#include <algorithm>

namespace loo {

Timeline::Id Timeline::Schedule(double delaySeconds, std::function<void()> fn) {
    Id id = m_next++;
    m_items.push_back({m_now + std::max(0.0, delaySeconds), id, std::move(fn)});
    return id;
}

void Timeline::Cancel(Id id) {
    std::erase_if(m_items, [id](const Item& i) { return i.id == id; });
}

void Timeline::Advance(double dt) {
    // The clock jumps first, so delays set by callbacks count from the end of the step.
    m_now += std::max(0.0, dt);
    while (true) {
        auto due = m_items.end();
        for (auto it = m_items.begin(); it != m_items.end(); ++it)
            if (it->at <= m_now &&
                (due == m_items.end() || it->at < due->at || (it->at == due->at && it->id < due->id)))
                due = it;
        if (due == m_items.end()) return;
        // Taken out of the list before the call, because the callback may schedule or cancel and
        // so invalidate the iterator.
        auto fn = std::move(due->fn);
        m_items.erase(due);
        fn();  // may schedule more; those due already run in this pass too
    }
}

}  // namespace loo
