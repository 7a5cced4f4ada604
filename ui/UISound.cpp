/*
 * Plays interface sounds through SoundManager; the click is the effect named "button".
 */
#include "ui/UISound.h"

#include "services/SoundManager.h"

namespace loo {

void PlayUISound(const std::string& name) {
    SoundManager::Instance()->PlayAudio(name, false, 1);
}

void PlayClick() {
    PlayUISound("button");
}

}  // namespace loo
