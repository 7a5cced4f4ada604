#pragma once
// The world's records of running coroutines and pending delayed calls.
#include "engine/core/World.h"

namespace loo {

struct World::CoEntry {
    CoroutineId id;
    Ref<Component> owner;
    ObjectId ownerObject;
    Coroutine::Handle h;
    CoroutineId parent;
    bool running = false;
    bool dead = false;
};

struct World::InvokeEntry {
    Ref<Component> target;
    const OpInfo* op;
    std::string name;
    double due;
    float repeat;  // < 0: once
    uint64_t seq;
};

}  // namespace loo
