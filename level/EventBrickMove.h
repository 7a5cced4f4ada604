#pragma once
// A brick that bumps when hit: out by `moveDis`, the event at the top, and back.
#include <climits>

#include "engine/core/Bind.h"
#include "engine/core/WiredEvent.h"

namespace loo {

enum class EMoveDirection { Up = 0, Down = 1, Left = 2, Right = 3 };

class EventBrickMove : public Behaviour {
    LOO_COMPONENT(EventBrickMove, Behaviour)
public:
    static void Bind(TypeBuilder<EventBrickMove>& b);

    EMoveDirection moveDirection = EMoveDirection::Up;
    bool isMove = false;
    float moveDis = 0.2f;
    float moveDur = 0.1f;
    bool moveBack = true;
    VoidEvent moveToOnComplete;
    int eventCount = INT_MAX;
    int curEventCount = 0;

    void Move();

private:
    void OnOutwardComplete();
};

}  // namespace loo

LOO_ENUM(loo::EMoveDirection, {"Up", 0}, {"Down", 1}, {"Left", 2}, {"Right", 3})
