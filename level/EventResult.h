#pragma once
// Wins, loses or replays the level from inside it. The win is a jump-and-spin of the
// unit's picture onto the level's target point; the level is declared won when the
// last move starts (about 0.7 s after Win).
#include "engine/core/Bind.h"
#include "engine/tween/Tweens.h"

namespace loo {

class EventResult : public Behaviour {
    LOO_COMPONENT(EventResult, Behaviour)
public:
    static void Bind(TypeBuilder<EventResult>& b);

    void Result(bool result);
    void Win();
    void Lose();
    void Replay();
    // The win animation alone; it still ends the level with a win at its last step.
    void Jump();

    // Fixed values (not editable).
    Vec3 targetPos;
    Vec3 jump{0, 2, 0};
    Vec3 down{0.25f, 0.1f, 0};
    float jiumpTime = 0.2f;
    float downTime = 0.1f;
    float rotTime = 0.5f;
    TransformRef unitTsf;

private:
    bool Init();
    void Rot();
    void Down();
};

// The celebration without ending the level: jump, full turn, settle on the target.
class EventSuccessAnimation : public Behaviour {
    LOO_COMPONENT(EventSuccessAnimation, Behaviour)
public:
    static void Bind(TypeBuilder<EventSuccessAnimation>& b);

    void Jump();

    Vec3 targetPos;
    Vec3 jump{0, 1, 0};
    float jiumpTime = 0.2f;
    float downTime = 1.0f;
    float rotTime = 0.3f;
    TransformRef unitTsf;

private:
    bool Init();
    void Rot();
    void Down();
};

}  // namespace loo
