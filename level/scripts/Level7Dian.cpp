/*
 * Runs a clock that ticks once a second and can be pushed on by hand, and fires triggerEvent when
 * the hour reaches the goal. Ticks and pushes change the same hour, min and sec, then refresh the
 * text and test the goal. Setting isFinish stops both.
 */
#include "level/scripts/Level7Dian.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace loo {

void Level7Dian::Bind(TypeBuilder<Level7Dian>& b) {
    b.field("hourText", &Level7Dian::hourText)
        .field("minText", &Level7Dian::minText)
        .field("secText", &Level7Dian::secText)
        .field("hour", &Level7Dian::hour)
        .field("min", &Level7Dian::min)
        .field("sec", &Level7Dian::sec)
        .field("addBox", &Level7Dian::addBox)
        .field("triggerEvent", &Level7Dian::triggerEvent)
        .state("isFinish", &Level7Dian::isFinish)
        .op("AddNum", &Level7Dian::AddNum)
        .op("AddSec", &Level7Dian::AddSec);  // bound for the delayed call by name
}

void Level7Dian::Start() {
    // AddSec is called by name after a second, and each tick books the next one in AddSecFinal.
    Invoke("AddSec", 1);
}

void Level7Dian::OnDisable() {
    CancelInvoke();
}

void Level7Dian::AddSec() {
    AddSecFinal(true);
}

void Level7Dian::AddSecFinal(bool triggerInvoke) {
    if (isFinish) return;
    // Carries run upward: 06:59:59 becomes 07:00:00 and meets the goal.
    if (++sec >= 60) {
        sec = 0;
        if (++min >= 60) {
            min = 0;
            ++hour;
        }
    }
    UpdateShowText();
    TriggerResult();
    // Only the timer's own tick books another; a push through AddNum passes false, or it would
    // start a second chain of ticks.
    if (triggerInvoke && !isFinish) Invoke("AddSec", 1);
}

void Level7Dian::AddMin() {
    if (isFinish) return;
    if (++min >= 60) {
        min = 0;
        ++hour;
    }
    UpdateShowText();
    TriggerResult();
}

void Level7Dian::AddHour() {
    if (isFinish) return;
    ++hour;
    UpdateShowText();
    TriggerResult();
}

void Level7Dian::AddNum() {
    GameObject* box = addBox.Get();
    if (!box) {
        Log::Warn("{}: no addBox", gameObject()->name());
        return;
    }
    float x = box->transform()->localPosition().x;
    // The lower bound belongs to each zone: -0.5 adds a second, -1.5 a minute, -3 an hour. Outside
    // -3 to 1 nothing is added.
    if (x >= -0.5f && x < 1)
        AddSecFinal(false);
    else if (x >= -1.5f && x < -0.5f)
        AddMin();
    else if (x >= -3 && x < -1.5f)
        AddHour();
}

std::string Level7Dian::GetShowStr(int num) {
    return num > 9 ? std::to_string(num) : fmt::format("0{0}", num);
}

void Level7Dian::UpdateShowText() {
    if (TextMesh* t = hourText.Get()) t->text = GetShowStr(hour);
    if (TextMesh* t = minText.Get()) t->text = GetShowStr(min);
    if (TextMesh* t = secText.Get()) t->text = GetShowStr(sec);
}

void Level7Dian::TriggerResult() {
    if (hour < kGoalHour || isFinish) return;
    isFinish = true;
    triggerEvent.Invoke();
    // A push may reach the goal while a tick is still booked, so that tick is dropped.
    CancelInvoke("AddSec");
}

LOO_REGISTER(Level7Dian)

}  // namespace loo
