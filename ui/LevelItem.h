#pragma once
// One tile of the level-select grid: the number, lock, passed and gift marks.
// A press plays the level when it is unlocked.
#include "engine/gui/Button.h"
#include "engine/gui/Text.h"

namespace loo {

class LevelItem : public Behaviour {
    LOO_COMPONENT(LevelItem, Behaviour)
public:
    static void Bind(TypeBuilder<LevelItem>& b);

    int levelId = 0;
    Ref<Button> button;
    Ref<Text> levelText;
    Ref<GameObject> lockObj;
    bool isOpen = false;
    Ref<GameObject> giftObj;
    Ref<GameObject> giftNoGetObj;
    Ref<GameObject> giftGetObj;
    Ref<GameObject> passMark;
    int tempLevelId = 1;

    void Init(int id);
    void BtnEvent();
    void OnPress();
    // Development aid: plays levels tempLevelId..60 one after the other, 2 s apart.
    void GetScreenShotLevel();

    void Start() override;

private:
    bool m_bound = false;
};

}  // namespace loo
