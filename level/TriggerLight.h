#pragma once
// A traffic light: red, yellow, green phases, then a firing. Each Init starts its own cycle.
#include "engine/render/SpriteRenderer.h"
#include "level/TriggerBase.h"

namespace loo {

class TriggerLight : public TriggerBase {
    LOO_COMPONENT(TriggerLight, TriggerBase)
public:
    static void Bind(TypeBuilder<TriggerLight>& b);

    static constexpr Color kRedOn{1, 0, 0, 1};
    static constexpr Color kRedOff{0.5f, 0, 0, 1};
    static constexpr Color kYellowOn{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
    static constexpr Color kYellowOff{0.5f, 0.5f, 0, 1};
    static constexpr Color kGreenOn{0, 1, 0, 1};
    static constexpr Color kGreenOff{0, 0.5f, 0, 1};

    float redTime = 0;
    float yellowTime = 0;
    float greenTime = 0;
    Ref<SpriteRenderer> redSprite;
    Ref<SpriteRenderer> yellowSprite;
    Ref<SpriteRenderer> greenSprite;

    void InitTrigger() override;

private:
    Coroutine Cycle();
    // Colours the sprite; false (and a log line) when the reference is missing.
    bool Paint(const Ref<SpriteRenderer>& sprite, const char* field, Color c);
};

}  // namespace loo
