/*
 * Plays sprite sequences on a UI image or a world sprite renderer through one shared frame picker.
 * Start looks up the target component on the same object and shows the first frame; from then on
 * each step schedules the next one after `rate` seconds. curIndex holds the frame to show next,
 * not the one on screen.
 */
#include "ui/Flipbook.h"

#include "engine/gui/Image.h"
#include "engine/render/SpriteRenderer.h"

namespace loo {

namespace {
// Wraps the index, returns the sprite to show and advances past it.
const SpriteRef& NextFlipbookFrame(const std::vector<SpriteRef>& sprites, int& index) {
    // The index may be left equal to the size and is wrapped on the next call: three sprites give
    // 0, 1, 2, then 3 becomes 0. Callers must rule out an empty list, because an element is read
    // in any case.
    if (index < 0 || index >= int(sprites.size())) index = 0;
    return sprites[size_t(index++)];
}
}  // namespace

void ImageAnimation::Bind(TypeBuilder<ImageAnimation>& b) {
    b.field("sprites", &ImageAnimation::sprites)
        .field("rate", &ImageAnimation::rate)
        .state("curIndex", &ImageAnimation::curIndex)
        .op("SetImageAnimation", &ImageAnimation::SetImageAnimation);
}

void ImageAnimation::Start() {
    curImage = gameObject()->GetComponent<Image>();
    if (curImage.Get() && !sprites.empty()) SetImageAnimation();
}

void ImageAnimation::SetImageAnimation() {
    Image* img = curImage.Get();
    // Returning before Invoke ends the chain, so a lost image or an emptied list stops the
    // animation for good.
    if (!img || sprites.empty()) return;
    img->sprite = NextFlipbookFrame(sprites, curIndex);
    img->SetNativeSize();
    Invoke("SetImageAnimation", rate);
}

void SpriteAnimation::Bind(TypeBuilder<SpriteAnimation>& b) {
    b.field("sprites", &SpriteAnimation::sprites)
        .field("rate", &SpriteAnimation::rate)
        .state("curIndex", &SpriteAnimation::curIndex)
        .op("SetImageAnimation", &SpriteAnimation::SetImageAnimation);
}

void SpriteAnimation::Start() {
    sr = gameObject()->GetComponent<SpriteRenderer>();
    if (sr.Get() && !sprites.empty()) SetImageAnimation();
}

void SpriteAnimation::SetImageAnimation() {
    SpriteRenderer* r = sr.Get();
    if (!r || sprites.empty()) return;
    r->sprite = NextFlipbookFrame(sprites, curIndex);
    Invoke("SetImageAnimation", rate);
}

LOO_REGISTER(ImageAnimation)
LOO_REGISTER(SpriteAnimation)

}  // namespace loo
