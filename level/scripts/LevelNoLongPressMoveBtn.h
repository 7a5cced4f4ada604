#pragma once
// The move controls may only be tapped: holding one too long loses the level.
#include "engine/core/Bind.h"
#include "level/EventResult.h"

namespace loo {

class LevelNoLongPressMoveBtn : public Behaviour {
    LOO_COMPONENT(LevelNoLongPressMoveBtn, Behaviour)
public:
    static void Bind(TypeBuilder<LevelNoLongPressMoveBtn>& b);

    float rightButtonPressTime = 0;
    bool rightButtonPress = false;
    float leftButtonPressTime = 0;
    bool leftButtonPress = false;
    float longPressTime = 0.5f;  // longest allowed hold, seconds
    Ref<EventResult> eventResult;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void RightBtnEnter() { rightButtonPress = true; }
    void RightBtnExit();
    void LeftBtnEnter() { leftButtonPress = true; }
    void LeftBtnExit();
};

}  // namespace loo
