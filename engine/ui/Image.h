// Image: a sprite drawn in the rectangle of its object, tinted by its colour (a plain rectangle of
// the colour without a sprite). A filled image shows only part of itself, from the left or from
// the bottom, as a progress bar or a silhouette that fills up.
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Sprite.h"

#include <memory>

namespace engine {

enum class ImageType {
    Simple = 0,
    /// Shows the fillAmount part of the picture, cut along fillMethod.
    Filled = 1,
};

enum class FillMethod {
    /// Fills from the left edge.
    Horizontal = 0,
    /// Fills from the bottom edge.
    Vertical = 1,
};

class Image : public Graphic {
    ENGINE_COMPONENT(Image, "Image", Graphic)
public:
    static void Reflect(TypeBuilder& t);

    std::shared_ptr<Sprite> sprite;
    /// Keeps the sprite's proportions: the picture shrinks inside the rectangle, towards the pivot.
    bool preserveAspect = false;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// The shown part of a filled image, 0..1 (values outside count as the nearest bound).
    float fillAmount = 1.0f;

    /// What is drawn: an area of the object's own space (canvas units) and the part of the
    /// sprite's texture it shows (pixels from the texture's lower-left corner; empty without a sprite).
    struct DrawRegion {
        Rect area;
        Rect texture;
    };
    DrawRegion ComputeDrawRegion() const;
};

}  // namespace engine
