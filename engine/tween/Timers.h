#pragma once
// The timer service: calls a function once after a delay of game time. Calls are
// dispatched in the Timers phase of the frame, earliest due first and in scheduling
// order among equals. They belong to no object: an object being switched off does
// not hold them back, so a callback that touches an object must check it still exists.
#include <cstdint>
#include <functional>
#include <memory>

namespace loo {

class World;
class TimerService;

// Names one scheduled call. Safe to keep after the call ran, was cancelled or its
// world is gone: it then reads as not pending.
class TimerHandle {
public:
    TimerHandle() = default;

private:
    friend class Timers;
    friend class TimerService;
    std::weak_ptr<TimerService> m_service;
    uint64_t m_id = 0;
};

class Timers {
public:
    // Plugs the service into the world; Schedule does it on first use anyway.
    static void Install(World& w);
    // Calls `fn` once `seconds` of game time from now (at the earliest in this frame's
    // dispatch when it has not run yet). With a handle that still names a pending call,
    // that call is dropped first: only the latest request through a handle survives.
    static TimerHandle Schedule(World& w, float seconds, std::function<void()> fn,
                                TimerHandle* handle = nullptr);
    // The handle reads as idle afterwards; cancelling an idle handle does nothing.
    static void Cancel(TimerHandle& handle);
    static bool IsPending(const TimerHandle& handle);
    static size_t PendingCount(const World& w);
};

}  // namespace loo
