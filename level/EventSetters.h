#pragma once
// Level events that set one property: collider switch, sprite colour, parent,
// position, rigid body. An empty transform argument means the player's unit.
#include <vector>

#include "engine/core/Bind.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace loo {

// The game has 2D physics only: the collider switched here is a 2D one.
class EventSetCollider : public Behaviour {
    LOO_COMPONENT(EventSetCollider, Behaviour)
public:
    static void Bind(TypeBuilder<EventSetCollider>& b);

    Ref<Collider2D> mCollider;

    void SetCollider(bool enable);
};

class EventSetColor : public Behaviour {
    LOO_COMPONENT(EventSetColor, Behaviour)
public:
    static void Bind(TypeBuilder<EventSetColor>& b);

    Color targetColor{0, 0, 0, 0};
    Ref<SpriteRenderer> targetSprte;

    void SetColor();
};

class EventSetParent : public Behaviour {
    LOO_COMPONENT(EventSetParent, Behaviour)
public:
    static void Bind(TypeBuilder<EventSetParent>& b);

    TransformRef parentTsf;  // empty: the scene root

    // Keeps the world pose.
    void SetParent(Transform* targetTsf);
    void SetParent() { SetParent(nullptr); }
};

// Teleports to the points of TSF in turn, wrapping around.
class EventSetPosition : public Behaviour {
    LOO_COMPONENT(EventSetPosition, Behaviour)
public:
    static void Bind(TypeBuilder<EventSetPosition>& b);

    std::vector<TransformRef> TSF;
    int index = 0;  // the next point

    void SetPosition(Transform* tsf);
    void SetPosition() { SetPosition(nullptr); }
};

class EventSetRigidbody : public Behaviour {
    LOO_COMPONENT(EventSetRigidbody, Behaviour)
public:
    static void Bind(TypeBuilder<EventSetRigidbody>& b);

    Ref<Rigidbody2D> rigidbody2D;

    void SetIsKinematic(bool enable);
    void SetVelocityZero();
};

}  // namespace loo
