/*
 * Publishes a level's two points to the binding layer and reads their world positions on every
 * call, so a moved transform counts at once and nothing is cached here.
 */
#include "game/GameLevel.h"

namespace loo {

void GameLevel::Bind(TypeBuilder<GameLevel>& b) {
    b.field("posTsf", &GameLevel::posTsf)
        .field("posTarget", &GameLevel::posTarget)
        .field("isContrary", &GameLevel::isContrary)
        .readonly("startPos", &GameLevel::GetStartPos)
        .readonly("targetPos", &GameLevel::GetTargetPos);
}

Vec3 GameLevel::GetStartPos() const {
    Transform* t = posTsf.Get();
    return t ? t->position() : Vec3{};
}

Vec3 GameLevel::GetTargetPos() const {
    Transform* t = posTarget.Get();
    return t ? t->position() : Vec3{};
}

LOO_REGISTER(GameLevel)

}  // namespace loo
