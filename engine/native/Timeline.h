#pragma once
// Delays of the stand-in SDKs, on the frames' unscaled time: a headless run at a
// fixed frame time sees every load finish on the same frame, every time.
#include <cstdint>
#include <functional>
#include <vector>

namespace loo {

class Timeline {
public:
    using Id = uint64_t;
    Id Schedule(double delaySeconds, std::function<void()> fn);
    void Cancel(Id id);
    // Runs everything due by now + dt, earliest first (ties in scheduling order).
    void Advance(double dt);
    double now() const { return m_now; }
    size_t Pending() const { return m_items.size(); }

private:
    struct Item {
        double at;
        Id id;
        std::function<void()> fn;
    };
    std::vector<Item> m_items;
    double m_now = 0;
    Id m_next = 1;
};

}  // namespace loo
