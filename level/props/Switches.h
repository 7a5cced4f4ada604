#pragma once
// Props that switch scene objects on or off: by the level's gift, by the number
// of restarts, or by a wired call.
#include "engine/core/Bind.h"
#include "engine/physics/BoxCollider2D.h"

namespace loo {

// Shows giftObj until this level's gift is won once, otherObj after.
class IsShowGift : public Behaviour {
    LOO_COMPONENT(IsShowGift, Behaviour)
public:
    static void Bind(TypeBuilder<IsShowGift>& b);

    Ref<GameObject> giftObj;
    Ref<GameObject> otherObj;

    void Start() override;
};

// After enough restarts of the level, targetObj is gone when it starts again.
class ReplayInActive : public Behaviour {
    LOO_COMPONENT(ReplayInActive, Behaviour)
public:
    static void Bind(TypeBuilder<ReplayInActive>& b);

    int triggerReplayCount = 0;
    Ref<GameObject> targetObj;

    void Start() override;
};

class SetContraryActive : public Behaviour {
    LOO_COMPONENT(SetContraryActive, Behaviour)
public:
    static void Bind(TypeBuilder<SetContraryActive>& b);

    Ref<GameObject> targetObj;

    void ContraryActive();
};

class NewBehaviourScript : public Behaviour {
    LOO_COMPONENT(NewBehaviourScript, Behaviour)
public:
    static void Bind(TypeBuilder<NewBehaviourScript>& b);

    Ref<GameObject> obj;

    void SetActive(bool isActive);
};

// Placed in old levels; does nothing.
class ResetCollider2D : public Behaviour {
    LOO_COMPONENT(ResetCollider2D, Behaviour)
public:
    static void Bind(TypeBuilder<ResetCollider2D>& b);

    Ref<BoxCollider2D> boxCollider2D;

    void Start() override {}
    void ResetCollider2Daaa() {}
};

}  // namespace loo
