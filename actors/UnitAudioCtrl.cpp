/*
 * Counts frame time and periodically copies the sound setting to the sound object's active state.
 */
#include "actors/UnitAudioCtrl.h"

#include "engine/core/World.h"
#include "services/SoundManager.h"

namespace loo {

void UnitAudioCtrl::Bind(TypeBuilder<UnitAudioCtrl>& b) {
    b.field("unitAudioObj", &UnitAudioCtrl::unitAudioObj)
        .field("rate", &UnitAudioCtrl::rate)
        .state("durTime", &UnitAudioCtrl::durTime);
}

LOO_REGISTER(UnitAudioCtrl)
LOO_REGISTER(UnitV2Animation)

void UnitAudioCtrl::LateUpdate() {
    // The switch waits for the frame after the sum reaches rate: with 2 and frames of 0.5, the
    // fifth call.
    if (durTime < rate) {
        durTime += world().time().deltaTime;
        return;
    }
    durTime = 0;
    if (GameObject* go = unitAudioObj.Get()) go->SetActive(SoundManager::Instance()->soundOpen);
}

}  // namespace loo
