/*
 * Keeps a slider's value inside its bounds and turns it into a fill. A changed bound or value goes
 * through ClampAndShow, which clamps before it calls UpdateFill; a new fill rectangle or direction
 * needs only UpdateFill. Reflected fields are bound to the members, not the setters, so OnEnable
 * runs ClampAndShow as well.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

void Slider::Reflect(TypeBuilder& t) {
    t.Field("fillRect", &Slider::fillRect_);
    t.Field("direction", &Slider::direction_);
    t.Field("minValue", &Slider::minValue_);
    t.Field("maxValue", &Slider::maxValue_);
    t.Field("value", &Slider::value_);
}

float Slider::normalizedValue() const {
    // Equal bounds would divide by zero.
    if (maxValue_ == minValue_) return 0.0f;
    return Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::ClampAndShow() {
    // std::clamp needs its low bound first, so reversed bounds are ordered here: with minimum 10
    // and maximum 0, a value of 12 becomes 10.
    value_ = std::clamp(value_, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    UpdateFill();
}

void Slider::SetMinValue(float v) {
    minValue_ = v;
    ClampAndShow();
}

void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    ClampAndShow();
}

void Slider::SetValue(float v) {
    value_ = v;
    ClampAndShow();
}

void Slider::SetFillRect(RectTransform* rect) {
    fillRect_ = rect;
    UpdateFill();
}

void Slider::SetDirection(SliderDirection d) {
    direction_ = d;
    UpdateFill();
}

void Slider::OnEnable() { ClampAndShow(); }

void Slider::UpdateFill() const {
    RectTransform* fill = fillRect_.Get();
    if (!fill) return;
    const float shown = normalizedValue();
    Vector2 anchorMax{1, 1};
    Image* image = fill->GetComponent<Image>();
    // A filled image is cut by fillAmount alone, so anchorMax stays at (1, 1).
    if (image && image->type == ImageType::Filled) image->fillAmount = shown;
    else if (direction_ == SliderDirection::BottomToTop) anchorMax.y = shown;
    else anchorMax.x = shown;
    // The bar moves at every frame of a run; a layout change that changes nothing is left out.
    const Vector2 anchorMin{0, 0};
    if (fill->anchorMin() != anchorMin) fill->SetAnchorMin(anchorMin);
    if (fill->anchorMax() != anchorMax) fill->SetAnchorMax(anchorMax);
}

}  // namespace engine
