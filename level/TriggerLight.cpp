/*
 * Plays a timed colour sequence as a coroutine and requests a firing at its end. InitTrigger
 * starts Cycle, which recolours the sprites through Paint between waits; a failed Paint ends the
 * coroutine before OnTrigger.
 */
#include "level/TriggerLight.h"

#include "engine/core/Log.h"
#include "level/LevelRefs.h"

namespace loo {

void TriggerLight::Bind(TypeBuilder<TriggerLight>& b) {
    b.field("redTime", &TriggerLight::redTime)
        .field("yellowTime", &TriggerLight::yellowTime)
        .field("greenTime", &TriggerLight::greenTime)
        .field("redSprite", &TriggerLight::redSprite)
        .field("yellowSprite", &TriggerLight::yellowSprite)
        .field("greenSprite", &TriggerLight::greenSprite);
}

void TriggerLight::InitTrigger() {
    StartCoroutine(Cycle());
}

// Callers chain this with ||, so only the first missing sprite is logged and those after it keep
// their colour.
bool TriggerLight::Paint(const Ref<SpriteRenderer>& sprite, const char* field, Color c) {
    SpriteRenderer* s = sprite.Get();
    if (!s) {
        LogMissingRef(this, "light cycle", field);
        return false;
    }
    s->color = c;
    return true;
}

Coroutine TriggerLight::Cycle() {
    co_await NextFrame{};
    // A missing light stops the cycle where it is needed: the light never fires.
    if (!Paint(redSprite, "redSprite", kRedOn) || !Paint(yellowSprite, "yellowSprite", kYellowOff) ||
        !Paint(greenSprite, "greenSprite", kGreenOff))
        co_return;
    // With times 3, 1 and 2, the request comes about six seconds after the first colours appear.
    co_await WaitForSeconds{redTime};
    if (!Paint(redSprite, "redSprite", kRedOff) || !Paint(yellowSprite, "yellowSprite", kYellowOn)) co_return;
    co_await WaitForSeconds{yellowTime};
    if (!Paint(yellowSprite, "yellowSprite", kYellowOff) || !Paint(greenSprite, "greenSprite", kGreenOn))
        co_return;
    co_await WaitForSeconds{greenTime};
    OnTrigger();
}

LOO_REGISTER(TriggerLight)

}  // namespace loo
