#pragma once
// A drop shadow for a UI image: a tinted copy placed first among the image's
// siblings (drawn behind them) at an offset, following the image's pose each frame.
// The shadow keeps the size the image had at start.
#include "engine/core/Bind.h"
#include "engine/math/Color.h"
#include "engine/math/Vec.h"

namespace loo {

class Image;

class UGuiImageShadow : public Behaviour {
    LOO_COMPONENT(UGuiImageShadow, Behaviour)
public:
    static void Bind(TypeBuilder<UGuiImageShadow>& b);

    Vec3 offset{3, 3, 0};
    Color shadowColor{0, 0, 0, 0.3f};
    Ref<Image> curImage;
    Ref<Image> shadowImage;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
};

}  // namespace loo
