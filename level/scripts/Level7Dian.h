#pragma once
// Set the clock to seven o'clock: it ticks by itself, a box picks the digit the
// wired AddNum advances.
#include <string>

#include "engine/core/Bind.h"
#include "engine/core/WiredEvent.h"
#include "engine/render/TextMesh.h"

namespace loo {

class Level7Dian : public Behaviour {
    LOO_COMPONENT(Level7Dian, Behaviour)
public:
    static void Bind(TypeBuilder<Level7Dian>& b);

    static constexpr int kGoalHour = 7;

    Ref<TextMesh> hourText, minText, secText;
    int hour = 0, min = 0, sec = 0;
    Ref<GameObject> addBox;
    VoidEvent triggerEvent;  // the clock reached the goal
    bool isFinish = false;

    void Start() override;
    void OnDisable() override;
    void AddNum();

    static std::string GetShowStr(int num);

private:
    void AddSec();
    void AddMin();
    void AddHour();
    void AddSecFinal(bool triggerInvoke);
    void TriggerResult();
    void UpdateShowText();
};

}  // namespace loo
