#pragma once
// A floating balloon that pops once when a wired call says so.
#include "engine/core/Bind.h"
#include "engine/core/WiredEvent.h"

namespace loo {

class Balloon : public Behaviour {
    LOO_COMPONENT(Balloon, Behaviour)
public:
    static void Bind(TypeBuilder<Balloon>& b);

    bool isExplode = false;
    VoidEvent triggerEvent;  // fired when it pops

    void explode();

private:
    void RemoveBalloon();
};

}  // namespace loo
