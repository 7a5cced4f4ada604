#pragma once
// Step on the red, yellow, green and blue floor buttons in that order to open
// the door; a wrong one pops every button up again.
#include "engine/core/Bind.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace loo {

class OneDoor3Btn : public Behaviour {
    LOO_COMPONENT(OneDoor3Btn, Behaviour)
public:
    static void Bind(TypeBuilder<OneDoor3Btn>& b);

    Ref<SpriteRenderer> normal;  // raised
    Ref<SpriteRenderer> press;   // pressed
    Ref<BoxCollider2D> boxCollider;

    void Press();
    void ColliderExit();  // locks it pressed: it cannot be stepped on again
    void ResetBtn();
};

class LevelOneDoor3 : public Behaviour {
    LOO_COMPONENT(LevelOneDoor3, Behaviour)
public:
    static void Bind(TypeBuilder<LevelOneDoor3>& b);

    static constexpr int kButtons = 4;

    int curIndex = 0;  // the next button expected
    Ref<OneDoor3Btn> btnRed0, btnYellow1, btnGreen2, btnBlue3;
    Ref<GameObject> targetObject;
    Ref<GameObject> doorObject;
    bool isReset = false;  // the last press was wrong

    void BtnPress(int btnIndex);
    void ColliderExitLogic();

private:
    OneDoor3Btn* Btn(int index) const;
    void Reset();
};

}  // namespace loo
