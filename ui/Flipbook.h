#pragma once
// Flipbooks: step through `sprites` at `rate` seconds per frame, endlessly, from the
// component's start. ImageAnimation drives a UI image (resized to each sprite's own
// size), SpriteAnimation a world sprite renderer (not resized).
#include <vector>

#include "engine/core/Bind.h"
#include "engine/render/Sprite.h"

namespace loo {

class Image;
class SpriteRenderer;

class ImageAnimation : public Behaviour {
    LOO_COMPONENT(ImageAnimation, Behaviour)
public:
    static void Bind(TypeBuilder<ImageAnimation>& b);

    std::vector<SpriteRef> sprites;
    Ref<Image> curImage;
    float rate = 0.5f;
    int curIndex = 0;

    void Start() override;
    void SetImageAnimation();
};

class SpriteAnimation : public Behaviour {
    LOO_COMPONENT(SpriteAnimation, Behaviour)
public:
    static void Bind(TypeBuilder<SpriteAnimation>& b);

    std::vector<SpriteRef> sprites;
    Ref<SpriteRenderer> sr;
    float rate = 0.5f;
    int curIndex = 0;

    void Start() override;
    void SetImageAnimation();
};

}  // namespace loo
