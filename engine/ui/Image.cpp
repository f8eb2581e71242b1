/*
 * Works out which area of its object's rectangle an image covers and which part of the sprite's
 * texture goes there. ComputeDrawRegion starts with both in full, fits the area to the sprite's
 * proportions, and then cuts area and texture by the same fraction, so a filled picture is cropped
 * and not squeezed.
 */
#include "engine/ui/Image.h"

#include "engine/core/ReflectionImpl.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::Reflect(TypeBuilder& t) {
    t.Field("sprite", &Image::sprite);
    t.Field("preserveAspect", &Image::preserveAspect);
    t.Field("type", &Image::type);
    t.Field("fillMethod", &Image::fillMethod);
    t.Field("fillAmount", &Image::fillAmount);
}

namespace {

/// Shrinks `area` to the proportions of `picture` along one axis, towards the pivot.
Rect FitAspect(const Rect& area, const Vector2& picture, const Vector2& pivot) {
    if (picture.x <= 0 || picture.y <= 0 || area.width <= 0 || area.height <= 0) return area;
    const float pictureAspect = picture.x / picture.y;
    Rect fitted = area;
    // The axis with room to spare shrinks, and the pivot shares out the rest: an area 200 x 100 at
    // x = -100 with a square picture and pivot 0.5 becomes 100 wide at x = -50.
    if (area.width / area.height > pictureAspect) {
        fitted.width = area.height * pictureAspect;
        fitted.x += (area.width - fitted.width) * pivot.x;
    } else {
        fitted.height = area.width / pictureAspect;
        fitted.y += (area.height - fitted.height) * pivot.y;
    }
    return fitted;
}

}  // namespace

Image::DrawRegion Image::ComputeDrawRegion() const {
    const RectTransform* rt = rectTransform();
    DrawRegion region{rt ? rt->rect() : Rect{}, sprite ? sprite->textureRect() : Rect{}};
    if (preserveAspect && sprite && rt) region.area = FitAspect(region.area, sprite->size(), rt->pivot());
    if (type == ImageType::Filled) {
        const float amount = Clamp01(fillAmount);
        if (fillMethod == FillMethod::Vertical) {
            region.area.height *= amount;
            region.texture.height *= amount;
        } else {
            region.area.width *= amount;
            region.texture.width *= amount;
        }
    }
    return region;
}

}  // namespace engine
