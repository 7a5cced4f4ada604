#pragma once
// Trigger kinds that react to physical contact with a named object (by default the
// unit, named "Unit"). Each contact handler logs the other object's name before filtering.
#include <string>

#include "level/TriggerBase.h"

namespace loo {

namespace contact {
// Exact, case-sensitive; an empty name matches nothing.
bool NameMatches(const std::string& name, const std::string& a, const std::string& b);
}  // namespace contact

// A solid contact begins or another collider enters the trigger area.
class TriggerCollision : public TriggerBase {
    LOO_COMPONENT(TriggerCollision, TriggerBase)
public:
    static void Bind(TypeBuilder<TriggerCollision>& b);

    std::string targetName = "Unit";
    std::string targetName2 = "Unit";

    void InitTrigger() override;
    void OnCollisionEnter2D(const Collision2D& c) override;
    void OnTriggerEnter2D(Collider2D* other) override;
};

// Counts matching contacts; fires from `needCount` on, and fires `singleCountEvent`
// for each contact below it.
class TriggerCollisionCount : public TriggerBase {
    LOO_COMPONENT(TriggerCollisionCount, TriggerBase)
public:
    static void Bind(TypeBuilder<TriggerCollisionCount>& b);

    std::string targetName = "Unit";
    std::string targetName2 = "Unit";
    int needCount = 0;
    int curCount = 0;
    VoidEvent singleCountEvent;

    void InitTrigger() override;
    void OnCollisionEnter2D(const Collision2D& c) override;
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    void Count();
};

// A solid contact ends or another collider leaves the trigger area.
class TriggerCollisionExit : public TriggerBase {
    LOO_COMPONENT(TriggerCollisionExit, TriggerBase)
public:
    static void Bind(TypeBuilder<TriggerCollisionExit>& b);

    std::string targetName = "Unit";
    std::string targetName2 = "Unit";

    void InitTrigger() override;
    void OnCollisionExit2D(const Collision2D& c) override;
    void OnTriggerExit2D(Collider2D* other) override;
};

// Trigger-area entry from the left: the other object's pivot strictly left of this one's.
class TriggerCollisionLeft : public TriggerBase {
    LOO_COMPONENT(TriggerCollisionLeft, TriggerBase)
public:
    static void Bind(TypeBuilder<TriggerCollisionLeft>& b);

    std::string targetName = "Unit";

    void InitTrigger() override;
    void OnTriggerEnter2D(Collider2D* other) override;
};

// Trigger-area entry from the right: the other object's pivot strictly right of this one's.
class TriggerCollisionRight : public TriggerBase {
    LOO_COMPONENT(TriggerCollisionRight, TriggerBase)
public:
    static void Bind(TypeBuilder<TriggerCollisionRight>& b);

    std::string targetName = "Unit";

    void InitTrigger() override;
    void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace loo
