#pragma once
// Internal: the per-world state behind Timers.
#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace loo {

class World;

class TimerService {
public:
    uint64_t Add(double due, std::function<void()> fn);
    bool Cancel(uint64_t id);
    bool IsPending(uint64_t id) const { return m_due.contains(id); }
    size_t Count() const { return m_due.size(); }
    void Run(World& w);

private:
    using Key = std::pair<double, uint64_t>;
    // Keyed by (due time, id): ids only grow, so equal due times keep scheduling order.
    std::map<Key, std::function<void()>> m_queue;
    std::unordered_map<uint64_t, double> m_due;
    std::vector<Key> m_batch;
    uint64_t m_nextId = 1;
};

}  // namespace loo
