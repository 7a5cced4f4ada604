/*
 * Keeps one table that maps ids to live objects. The constructor reuses a freed slot before
 * growing the table, and the destructor clears the slot and raises its generation. Find checks
 * both index and generation.
 */
#include "engine/core/Object.h"

#include <vector>

namespace loo {

namespace {
struct Slot {
    Object* ptr = nullptr;
    uint32_t gen = 1;
};
struct Table {
    std::vector<Slot> slots{1};  // slot 0 stays empty
    std::vector<uint32_t> free;
    size_t live = 0;
};
Table& T() {
    static Table t;
    return t;
}
}  // namespace

Object::Object() {
    auto& t = T();
    uint32_t idx;
    if (!t.free.empty()) {
        idx = t.free.back();
        t.free.pop_back();
    } else {
        idx = uint32_t(t.slots.size());
        t.slots.emplace_back();
    }
    t.slots[idx].ptr = this;
    m_id = {idx, t.slots[idx].gen};
    ++t.live;
}

Object::~Object() {
    auto& t = T();
    Slot& s = t.slots[m_id.index];
    s.ptr = nullptr;
    // Must change before the slot is reused: id {3, 1} stops matching once slot 3 holds generation
    // 2.
    ++s.gen;
    t.free.push_back(m_id.index);
    --t.live;
}

Object* Object::Find(ObjectId id) {
    auto& t = T();
    if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[id.index];
    return s.gen == id.gen ? s.ptr : nullptr;
}

size_t Object::LiveCount() { return T().live; }

}  // namespace loo
