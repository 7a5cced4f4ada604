#pragma once
// One service object per world, created on first use and plugged into a frame phase.
// The frame hook owns the service, so it lives exactly as long as its world: no
// pointer to a dead world is ever kept, and a new world (even at a reused address)
// gets a fresh service.
#include <memory>
#include <unordered_map>

#include "engine/core/World.h"

namespace loo::detail {

template <class S>
class WorldService {
public:
    // S needs a default constructor and `void Run(World&)`.
    static std::shared_ptr<S> Get(World& w, Phase phase) {
        if (auto s = Find(w)) return s;
        auto s = std::make_shared<S>();
        World* wp = &w;  // the hook lives inside this world, so the pointer cannot outlive it
        w.AddHook(phase, [s, wp] { s->Run(*wp); });
        auto& map = Map();
        std::erase_if(map, [](const auto& e) { return e.second.expired(); });
        map[&w] = s;
        return s;
    }
    // Without creating one.
    static std::shared_ptr<S> Find(const World& w) {
        auto& map = Map();
        auto it = map.find(&w);
        return it == map.end() ? nullptr : it->second.lock();
    }

private:
    // Leaked on purpose: a world destroyed during static teardown may still look here.
    static std::unordered_map<const World*, std::weak_ptr<S>>& Map() {
        static auto* m = new std::unordered_map<const World*, std::weak_ptr<S>>();
        return *m;
    }
};

}  // namespace loo::detail
