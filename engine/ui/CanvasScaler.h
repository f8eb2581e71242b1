// CanvasScaler: sets the scale factor of the Canvas on its object, so that a layout made for one
// screen size fits others. With ScaleWithScreenSize the factor blends the width ratio and the
// height ratio between the screen and the reference resolution, in logarithmic space, by
// matchWidthOrHeight (0: width only, 1: height only); a factor of 2 thus weighs as much as 1/2.
// With the Expand match the factor is the smaller of the two ratios, so that the canvas covers
// the whole reference resolution on every screen shape and grows along the longer axis.
#pragma once

#include "engine/core/Component.h"

#include <functional>

namespace engine {

enum class ScaleMode {
    /// A fixed scale factor.
    ConstantPixelSize = 0,
    /// The scale factor follows the screen size against the reference resolution.
    ScaleWithScreenSize = 1,
};

enum class ScreenMatchMode {
    /// Blends the width and height ratios by matchWidthOrHeight.
    MatchWidthOrHeight = 0,
    /// The smaller ratio: the reference resolution fits inside the canvas.
    Expand = 1,
};

class CanvasScaler : public Component {
    ENGINE_COMPONENT(CanvasScaler, "CanvasScaler", Component)
public:
    static void Reflect(TypeBuilder& t);

    ScaleMode uiScaleMode() const { return uiScaleMode_; }
    void SetUiScaleMode(ScaleMode mode);
    /// The factor of ConstantPixelSize: screen pixels per canvas unit.
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor);
    /// The screen size, in pixels, that the layout is made for (ScaleWithScreenSize).
    Vector2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(const Vector2& resolution);
    ScreenMatchMode screenMatchMode() const { return screenMatchMode_; }
    void SetScreenMatchMode(ScreenMatchMode mode);
    /// 0 matches the width, 1 the height, values between blend the two; kept in 0..1.
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void SetMatchWidthOrHeight(float match);

    /// Screen pixels per canvas unit on a screen of `screenSize` pixels.
    float ScaleFactorFor(const Vector2& screenSize) const;

private:
    void Change(const std::function<void()>& change);

    ScaleMode uiScaleMode_ = ScaleMode::ConstantPixelSize;
    float scaleFactor_ = 1.0f;
    Vector2 referenceResolution_{1080, 1920};
    ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight_ = 0.0f;
};

}  // namespace engine
