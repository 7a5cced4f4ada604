/*
 * Swings a door shut, runs a callback and swings it open again. m_tween holds the current half of
 * the swing, so ResetDoor or a new ShowAndHide can stop it. LateUpdate derives the picture's width
 * from the door's angle, whether a tween or ResetDoor set it.
 */
#include "ui/UIHatBgDoor.h"

#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "ui/UISound.h"

namespace loo {

namespace {
constexpr Vec3 kOpen{0, 90, 0};
constexpr Vec3 kClosed{0, 0, 0};
}  // namespace

void UIHatBgDoor::Bind(TypeBuilder<UIHatBgDoor>& b) {
    b.field("doorTsf", &UIHatBgDoor::doorTsf)
        .field("doorArt", &UIHatBgDoor::doorArt)
        .field("swingSeconds", &UIHatBgDoor::swingSeconds)
        .op("ResetDoor", &UIHatBgDoor::ResetDoor);
}

void UIHatBgDoor::ResetDoor() {
    m_tween.Kill();
    if (Transform* t = doorTsf.Get()) t->SetLocalEulerAngles(kOpen);
}

void UIHatBgDoor::ShowAndHide(std::function<void()> callback) {
    Transform* t = doorTsf.Get();
    if (!t) {
        // No door art: the change still happens.
        Log::Warn("UIHatBgDoor: no door transform");
        if (callback) callback();
        return;
    }
    m_tween.Kill();
    PlayUISound("OpenDoor");
    Ref<UIHatBgDoor> self = this;
    m_tween = DOLocalRotate(t, kClosed, swingSeconds).OnComplete([self, cb = std::move(callback)] {
        UIHatBgDoor* d = self.Get();
        if (!d) return;
        Transform* door = d->doorTsf.Get();
        if (!door) return;
        PlayUISound("OpenDoor");
        // Stored before cb runs, so a callback that calls ResetDoor or ShowAndHide stops this
        // opening swing.
        d->m_tween = DOLocalRotate(door, kOpen, d->swingSeconds);
        if (cb) cb();
    });
}

void UIHatBgDoor::LateUpdate() {
    Transform* door = doorTsf.Get();
    Transform* art = doorArt.Get();
    if (!door || !art) return;
    float yaw = door->localEulerAngles().y * std::numbers::pi_v<float> / 180.0f;
    Vec3 s = art->localScale();
    // The width is the cosine of the yaw: 1 at 0 degrees, 0.5 at 60. At 90 rounding leaves a tiny
    // remainder, which the next line turns into 0.
    s.x = std::abs(std::cos(yaw));
    if (s.x < 0.001f) s.x = 0;
    art->SetLocalScale(s);
}

LOO_REGISTER(UIHatBgDoor)

}  // namespace loo
