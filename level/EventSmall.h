#pragma once
// Small level events: the gift flag, the store page, sounds.
#include <string>

#include "engine/core/Bind.h"

namespace loo {

class EventGetGift : public Behaviour {
    LOO_COMPONENT(EventGetGift, Behaviour)
public:
    static void Bind(TypeBuilder<EventGetGift>& b);
    void SetGetGift();
};

class EventOpenCurGameOnMarket : public Behaviour {
    LOO_COMPONENT(EventOpenCurGameOnMarket, Behaviour)
public:
    static void Bind(TypeBuilder<EventOpenCurGameOnMarket>& b);
    void OpenCurGameOnMarket();
};

class EventPlayAudio : public Behaviour {
    LOO_COMPONENT(EventPlayAudio, Behaviour)
public:
    static void Bind(TypeBuilder<EventPlayAudio>& b);

    std::string audioName;  // clip name under Sound/

    void Play();
    void Play(std::string _audioName);
    void PlayLoop();
};

}  // namespace loo
