#pragma once
// Floats a number of added seconds ("+5S") up and fades it out.
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "engine/tween/Tweens.h"

namespace loo {

class HUDText : public Behaviour {
    LOO_COMPONENT(HUDText, Behaviour)
public:
    static void Bind(TypeBuilder<HUDText>& b);

    Ref<RectTransform> reduceSecRoot;
    Ref<Text> reduceSecText;
    Color reduceSecStartColor{1, 0, 0, 1};
    Color reduceSecEndColor{1, 0, 0, 0};

    void ShowSec(int sec, Vec3 pos);

private:
    TweenHandle m_move, m_fade;
};

}  // namespace loo
