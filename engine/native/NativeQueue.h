#pragma once
// The one way native events reach the game: posted from any thread, run on the
// main thread in the order posted when the frame drains the queue.
#include <deque>
#include <functional>
#include <mutex>

namespace loo {

class NativeQueue {
public:
    using Event = std::function<void()>;

    void Post(Event e);
    // Main thread. Runs what was queued before the call; events posted while
    // draining wait for the next drain, so a handler cannot starve the frame.
    size_t Drain();
    size_t Size() const;
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::deque<Event> m_events;
};

}  // namespace loo
