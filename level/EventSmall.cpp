/*
 * Thin adapters through which level events reach game-wide services: each op forwards straight to
 * GameCtrl, the market helper or the SoundManager.
 */
#include "level/EventSmall.h"

#include "game/GameCtrl.h"
#include "game/PeloGameData.h"
#include "services/SoundManager.h"

namespace loo {

void EventGetGift::Bind(TypeBuilder<EventGetGift>& b) {
    b.op("SetGetGift", &EventGetGift::SetGetGift);
}

void EventGetGift::SetGetGift() {
    // The op takes no argument and only raises the flag; nothing in this component lowers it.
    GameCtrl::Instance()->SetGetGift(true);
}

void EventOpenCurGameOnMarket::Bind(TypeBuilder<EventOpenCurGameOnMarket>& b) {
    b.op("OpenCurGameOnMarket", &EventOpenCurGameOnMarket::OpenCurGameOnMarket);
}

// needs Main::OpenCurGameOnMarket once the bootstrap lands; the market helper holds its catalogue part.
void EventOpenCurGameOnMarket::OpenCurGameOnMarket() {
    MainMarket::Current().OpenCurGameOnMarket(false);
}

void EventPlayAudio::Bind(TypeBuilder<EventPlayAudio>& b) {
    // Typed pointers pick the overloads. Both go under the op name "Play" and differ only in
    // whether a clip name is passed.
    void (EventPlayAudio::*play)() = &EventPlayAudio::Play;
    void (EventPlayAudio::*playName)(std::string) = &EventPlayAudio::Play;
    b.field("audioName", &EventPlayAudio::audioName)
        .op("Play", play)
        .op("Play", playName)
        .op("PlayLoop", &EventPlayAudio::PlayLoop);
}

void EventPlayAudio::Play() {
    SoundManager::Instance()->PlayAudio(audioName, false, 1);
}

void EventPlayAudio::Play(std::string _audioName) {
    // The given name counts for this call alone; the audioName field stays as it was.
    SoundManager::Instance()->PlayAudio(_audioName, false, 1);
}

void EventPlayAudio::PlayLoop() {
    // Differs from Play only in the loop argument, and no op here stops the sound again.
    SoundManager::Instance()->PlayAudio(audioName, true, 1);
}

LOO_REGISTER(EventGetGift)
LOO_REGISTER(EventOpenCurGameOnMarket)
LOO_REGISTER(EventPlayAudio)

}  // namespace loo
