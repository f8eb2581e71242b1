// Slider: a value between a minimum and a maximum, shown by a fill rectangle that grows with it
// along the slider's direction. When the fill rectangle's object carries a filled Image, the
// image's fill amount follows the value and the rectangle keeps covering its parent; otherwise
// the rectangle itself is cut by its anchors (anchorMax.y = the normalised value, bottom to top).
// The pointer does not drag sliders; code sets the value.
#pragma once

#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

enum class SliderDirection {
    LeftToRight = 0,
    BottomToTop = 1,
};

class Slider : public Selectable {
    ENGINE_COMPONENT(Slider, "Slider", Selectable)
public:
    static void Reflect(TypeBuilder& t);

    float minValue() const { return minValue_; }
    void SetMinValue(float v);
    float maxValue() const { return maxValue_; }
    void SetMaxValue(float v);
    /// Always within minValue..maxValue.
    float value() const { return value_; }
    /// Kept within minValue..maxValue; the fill follows.
    void SetValue(float v);
    /// Where the value lies between minValue (0) and maxValue (1); 0 when the two are equal.
    float normalizedValue() const;

    RectTransform* fillRect() const { return fillRect_.Get(); }
    void SetFillRect(RectTransform* rect);
    SliderDirection direction() const { return direction_; }
    void SetDirection(SliderDirection d);

    void OnEnable() override;

private:
    void ClampAndShow();
    void UpdateFill() const;

    Ref<RectTransform> fillRect_;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
};

}  // namespace engine
