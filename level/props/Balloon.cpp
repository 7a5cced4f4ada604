/*
 * Pops a balloon once and removes it shortly afterwards. explode sets a latch, starts animation
 * and sound, stops the lift, disables the collider, notifies the wired receivers and schedules
 * RemoveBalloon, which destroys the whole object. A missing component is logged and skipped, so
 * the removal still follows.
 */
#include "level/props/Balloon.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ConstantForce2D.h"
#include "services/SoundManager.h"

namespace loo {

void Balloon::Bind(TypeBuilder<Balloon>& b) {
    b.state("isExplode", &Balloon::isExplode)
        .field("triggerEvent", &Balloon::triggerEvent)
        .op("explode", &Balloon::explode)
        .op("RemoveBalloon", &Balloon::RemoveBalloon);
}

void Balloon::explode() {
    Log::Info("explode");
    // The latch is set before the event goes out, so a receiver wired back to explode stops here.
    if (isExplode) return;
    isExplode = true;
    if (auto* anim = GetComponent<Animator>())
        anim->SetTrigger("explode");
    else
        Log::Warn("{}: balloon without animator, no pop animation", gameObject()->name());
    SoundManager::Instance()->PlayAudio("balloon", false, 1);
    // Stops it rising; the collider goes so nothing bumps into a popped balloon.
    if (auto* force = GetComponent<ConstantForce2D>())
        force->SetForce({0, 0});
    else
        Log::Warn("{}: balloon without constant force", gameObject()->name());
    if (auto* circle = GetComponent<CircleCollider2D>())
        circle->SetEnabled(false);
    else
        Log::Warn("{}: balloon without circle collider", gameObject()->name());
    triggerEvent.Invoke();
    // Refers to the method by the name Bind gives it; rename both together.
    Invoke("RemoveBalloon", 0.3f);
}

void Balloon::RemoveBalloon() {
    world().Destroy(gameObject());
}

LOO_REGISTER(Balloon)

}  // namespace loo
