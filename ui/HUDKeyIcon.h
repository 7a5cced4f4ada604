#pragma once
// Floats the signed number of keys added or spent up from the key counter.
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/math/Vec.h"
#include "engine/tween/Tweens.h"

namespace loo {

class HUDKeyIcon : public Behaviour {
    LOO_COMPONENT(HUDKeyIcon, Behaviour)
public:
    static void Bind(TypeBuilder<HUDKeyIcon>& b);

    static constexpr float kRise = 80;

    Ref<RectTransform> rectRoot;
    Ref<Text> numText;

    // "-2" for a negative num, "+1" otherwise; rises to (0, 80) over `duration`, then hides.
    void Show(int num, Vec3 pos, float duration);
    // The controller's form: at the key icon's own position, over 1.5 s.
    void ShowCount(int num);
    static std::string Label(int num);

private:
    TweenHandle m_tween;
};

}  // namespace loo
