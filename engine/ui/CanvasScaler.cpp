/*
 * Computes screen pixels per canvas unit from the scaler's settings. Each setter passes its
 * assignment to Change, which lets a Canvas on the same object re-place its rectangles around it.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace engine {

void CanvasScaler::Reflect(TypeBuilder& t) {
    t.Field("uiScaleMode", &CanvasScaler::uiScaleMode_);
    t.Field("scaleFactor", &CanvasScaler::scaleFactor_);
    t.Field("referenceResolution", &CanvasScaler::referenceResolution_);
    t.Field("screenMatchMode", &CanvasScaler::screenMatchMode_);
    t.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight_);
}

float CanvasScaler::ScaleFactorFor(const Vector2& screenSize) const {
    // Falls back to 1 because Canvas::size divides by the result.
    if (uiScaleMode_ == ScaleMode::ConstantPixelSize) return scaleFactor_ > 0 ? scaleFactor_ : 1.0f;
    if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0) return 1.0f;
    if (screenMatchMode_ == ScreenMatchMode::Expand)
        return std::min(screenSize.x / referenceResolution_.x, screenSize.y / referenceResolution_.y);
    // With ratios of 2 and 0.5 and a match of 0.5 the logarithms 1 and -1 blend to 0, so the
    // factor is 1; a plain average would give 1.25.
    const float widthLog = std::log2(screenSize.x / referenceResolution_.x);
    const float heightLog = std::log2(screenSize.y / referenceResolution_.y);
    // Clamped here as well as in the setter, since Reflect exposes the field itself.
    return std::exp2(widthLog + (heightLog - widthLog) * Clamp01(matchWidthOrHeight_));
}

void CanvasScaler::Change(const std::function<void()>& change) {
    if (Canvas* canvas = GetComponent<Canvas>()) canvas->Resize(change);
    else change();
}

void CanvasScaler::SetUiScaleMode(ScaleMode mode) {
    Change([&] { uiScaleMode_ = mode; });
}

void CanvasScaler::SetScaleFactor(float factor) {
    Change([&] { scaleFactor_ = factor; });
}

void CanvasScaler::SetReferenceResolution(const Vector2& resolution) {
    Change([&] { referenceResolution_ = resolution; });
}

void CanvasScaler::SetScreenMatchMode(ScreenMatchMode mode) {
    Change([&] { screenMatchMode_ = mode; });
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    Change([&] { matchWidthOrHeight_ = Clamp01(match); });
}

}  // namespace engine
