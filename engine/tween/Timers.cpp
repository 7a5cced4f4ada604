#include "engine/tween/Timers.h"

#include <cmath>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TimerService.h"
#include "engine/tween/WorldService.h"

namespace loo {

namespace {
// Game time is a sum of float frame steps; a call due "now" must not slip a frame
// because of the last bit.
constexpr double kDueSlack = 1e-6;

using Service = detail::WorldService<TimerService>;
}  // namespace

uint64_t TimerService::Add(double due, std::function<void()> fn) {
    uint64_t id = m_nextId++;
    m_queue.emplace(Key{due, id}, std::move(fn));
    m_due.emplace(id, due);
    return id;
}

bool TimerService::Cancel(uint64_t id) {
    auto it = m_due.find(id);
    if (it == m_due.end()) return false;
    m_queue.erase(Key{it->second, id});
    m_due.erase(it);
    return true;
}

void TimerService::Run(World& w) {
    if (m_queue.empty()) return;
    double now = w.time().time + kDueSlack;
    // What is due now, fixed before any call runs: calls scheduled by a callback
    // wait for the next dispatch, even with no delay, so a callback that schedules
    // itself again cannot spin this frame.
    m_batch.clear();
    for (auto& [key, fn] : m_queue) {
        if (key.first > now) break;
        m_batch.push_back(key);
    }
    auto batch = std::move(m_batch);
    for (const Key& key : batch) {
        auto it = m_queue.find(key);
        if (it == m_queue.end()) continue;  // cancelled by an earlier callback
        auto fn = std::move(it->second);
        m_queue.erase(it);
        m_due.erase(key.second);
        try {
            if (fn) fn();
        } catch (const std::exception& e) {
            Log::Error("timer callback failed: {}", e.what());
        }
    }
    batch.clear();
    m_batch = std::move(batch);  // keep the capacity
}

void Timers::Install(World& w) {
    Service::Get(w, Phase::Timers);
}

TimerHandle Timers::Schedule(World& w, float seconds, std::function<void()> fn, TimerHandle* handle) {
    if (handle) Cancel(*handle);
    auto s = Service::Get(w, Phase::Timers);
    if (std::isnan(seconds)) Log::Warn("timer scheduled with no valid delay; it runs at the next dispatch");
    // Negative and NaN delays mean "as soon as possible"; an infinite one never comes due.
    double delay = seconds > 0 ? double(seconds) : 0.0;
    TimerHandle h;
    h.m_service = s;
    h.m_id = s->Add(w.time().time + delay, std::move(fn));
    if (handle) *handle = h;
    return h;
}

void Timers::Cancel(TimerHandle& handle) {
    if (auto s = handle.m_service.lock()) s->Cancel(handle.m_id);
    handle = TimerHandle{};
}

bool Timers::IsPending(const TimerHandle& handle) {
    auto s = handle.m_service.lock();
    return s && s->IsPending(handle.m_id);
}

size_t Timers::PendingCount(const World& w) {
    auto s = Service::Find(w);
    return s ? s->Count() : 0;
}

}  // namespace loo
