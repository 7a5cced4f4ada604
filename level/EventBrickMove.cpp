/*
 * Bumps a brick up or down by moveDis, fires an event at the far end and, with moveBack, returns
 * it. Move starts the outward tween, whose completion runs OnOutwardComplete; isMove stays true
 * until the return tween ends, so calls during a bump are ignored.
 */
#include "level/EventBrickMove.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace loo {

void EventBrickMove::Bind(TypeBuilder<EventBrickMove>& b) {
    b.field("moveDirection", &EventBrickMove::moveDirection)
        .state("isMove", &EventBrickMove::isMove)
        .field("moveDis", &EventBrickMove::moveDis)
        .field("moveDur", &EventBrickMove::moveDur)
        .field("moveBack", &EventBrickMove::moveBack)
        .field("moveToOnComplete", &EventBrickMove::moveToOnComplete)
        .field("eventCount", &EventBrickMove::eventCount)
        .state("curEventCount", &EventBrickMove::curEventCount)
        .op("Move", &EventBrickMove::Move);
}

void EventBrickMove::Move() {
    if (isMove) return;
    isMove = true;
    float y = transform()->position().y;
    // Only Up and Down bump; a Left or Right brick stays put and stays "in progress".
    if (moveDirection == EMoveDirection::Up)
        DOMoveY(transform(), y + moveDis, moveDur).SetLink(this).OnComplete([this] { OnOutwardComplete(); });
    else if (moveDirection == EMoveDirection::Down)
        DOMoveY(transform(), y - moveDis, moveDur).SetLink(this).OnComplete([this] { OnOutwardComplete(); });
}

void EventBrickMove::OnOutwardComplete() {
    // Caps the event, not the movement: with eventCount 1 the second bump still moves but fires
    // nothing.
    if (curEventCount < eventCount) {
        Log::Info("执行move to finish event");
        ++curEventCount;
        moveToOnComplete.Invoke();
    }
    if (!moveBack) return;  // stays up (and in progress) for good
    // Read after the outward trip: Up from 2 by 0.5 arrives at 2.5, and the way back ends at 2.
    float y = transform()->position().y;
    float back = moveDirection == EMoveDirection::Up ? y - moveDis : y + moveDis;
    DOMoveY(transform(), back, moveDur).SetLink(this).OnComplete([this] { isMove = false; });
}

LOO_REGISTER(EventBrickMove)

}  // namespace loo
