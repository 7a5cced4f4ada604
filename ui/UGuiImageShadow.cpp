/*
 * Gives an image a shadow by building a second image object beside it. Start creates that object
 * and keeps it in shadowImage, LateUpdate moves it with the original, and OnDestroy removes it.
 * Sprite, type and colour are copied just once, in Start, so later changes to them do not reach
 * the shadow.
 */
#include "ui/UGuiImageShadow.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"

namespace loo {

void UGuiImageShadow::Bind(TypeBuilder<UGuiImageShadow>& b) {
    b.field("offset", &UGuiImageShadow::offset)
        .field("shadowColor", &UGuiImageShadow::shadowColor)
        .state("shadowImage", &UGuiImageShadow::shadowImage);
}

void UGuiImageShadow::Start() {
    Image* img = gameObject()->GetComponent<Image>();
    curImage = img;
    // Without an image shadowImage stays empty, and LateUpdate returns at once.
    if (!img) {
        Log::Warn("UGuiImageShadow: {:?} has no image", gameObject()->name());
        return;
    }
    Transform* parent = transform()->parent();
    GameObject* go = world().CreateObject(gameObject()->name() + "_shadow", parent);
    auto* rect = go->AddComponent<RectTransform>();
    auto* shadow = go->AddComponent<Image>();
    shadow->sprite = img->sprite;
    shadow->type = img->type;
    shadow->color = shadowColor;
    if (auto* own = gameObject()->GetComponent<RectTransform>()) {
        rect->SetAnchorMin(own->anchorMin());
        rect->SetAnchorMax(own->anchorMax());
        rect->SetPivot(own->pivot());
        rect->SetSizeDelta(own->sizeDelta());
    }
    Transform* t = go->transform();
    // The offset is added as it stands, not turned or scaled with the image: at (100, 50, 0) the
    // default offset puts the shadow at (103, 53, 0).
    t->SetPosition(transform()->position() + offset);
    t->SetRotation(transform()->rotation());
    t->SetLocalScale(transform()->localScale());
    t->SetAsFirstSibling();
    shadowImage = shadow;
}

void UGuiImageShadow::LateUpdate() {
    Image* shadow = shadowImage.Get();
    if (!shadow) return;
    Transform* t = shadow->transform();
    t->SetPosition(transform()->position() + offset);
    t->SetRotation(transform()->rotation());
    t->SetLocalScale(transform()->localScale());
}

void UGuiImageShadow::OnDestroy() {
    Log::Info("Script was destroyed");
    // The shadow is a sibling, not a child, so it would outlive the image's object if it were not
    // destroyed here.
    if (Image* shadow = shadowImage.Get()) world().Destroy(shadow->gameObject());
}

LOO_REGISTER(UGuiImageShadow)

}  // namespace loo
