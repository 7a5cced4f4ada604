#pragma once
// The wardrobe's door: edge-on (open) at rest; it swings shut over the figure while
// the figure changes hats, then swings open again.
#include <functional>

#include "engine/core/Bind.h"
#include "engine/tween/Tweens.h"

namespace loo {

class UIHatBgDoor : public Behaviour {
    LOO_COMPONENT(UIHatBgDoor, Behaviour)
public:
    static void Bind(TypeBuilder<UIHatBgDoor>& b);

    TransformRef doorTsf;
    // The door's picture under doorTsf: sprites are drawn flat, so its width is
    // narrowed by the swing to show the turn (edge-on when open).
    TransformRef doorArt;
    float swingSeconds = 1;

    void ResetDoor();
    // Closes, runs `callback` as soon as it is shut, then opens again.
    void ShowAndHide(std::function<void()> callback);
    void LateUpdate() override;

private:
    TweenHandle m_tween;
};

}  // namespace loo
