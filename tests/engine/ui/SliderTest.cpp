/*
 * Checks that a slider keeps its value within its range and shows it on a fill rectangle. Setting
 * the value, or narrowing the range, clamps the value and updates the fill: a plain fill is
 * resized through its top anchor, while a filled image keeps its rectangle and changes its fill
 * amount. The same has to hold for a slider loaded from a scene.
 */
#include "UiFixture.h"

using namespace engine;
using ui_test::ExpectNear;
using ui_test::UiFixture;
using SliderScene = UiFixture;

namespace {

// A bar 100 wide and 400 high in the middle of the canvas, with a stretched fill and a range of 0
// to 100, so the value reads as a percentage.
struct SliderFixture : UiFixture {
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    void SetUp() override {
        Canvas* canvas = MakeCanvas();
        RectTransform* bar = MakeRect("Bar", *canvas, {0, 0}, {100, 400});
        slider = bar->gameObject().AddComponent<Slider>();
        fill = MakeRect("Fill", *bar, {0, 0}, {0, 0});
        fill->SetAnchorMin({0, 0});
        fill->SetAnchorMax({1, 1});
        fill->gameObject().AddComponent<Image>();
        slider->SetFillRect(fill);
        slider->SetDirection(SliderDirection::BottomToTop);
        slider->SetMinValue(0);
        slider->SetMaxValue(100);
    }
};

}  // namespace

TEST_F(SliderFixture, ValueStaysInRangeAndTheFillFollowsIt) {
    struct Case {
        float set;
        float value;
        float shown;  // the fill's share of the bar, bottom up
    };
    // 37.9 gives a fill 0.379 * 400 = 151.6 high; 250 and -5 lie outside the range and stop at its
    // ends.
    const Case cases[] = {{37.9f, 37.9f, 0.379f}, {100, 100, 1}, {250, 100, 1}, {-5, 0, 0}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.value);
        EXPECT_NEAR(slider->normalizedValue(), c.shown, 1e-6f);
        ExpectNear(fill->anchorMin(), {0, 0});
        ExpectNear(fill->anchorMax(), {1, c.shown});
        ExpectNear(fill->rect().size(), {100, 400 * c.shown});
        // The fill grows from the bar's bottom edge.
        EXPECT_NEAR(fill->GetWorldCorners()[0].y, 960 - 200, 1e-3f);
    }

    slider->SetValue(80);
    slider->SetMaxValue(50);  // a narrower range takes the value with it
    EXPECT_FLOAT_EQ(slider->value(), 50);
    slider->SetMinValue(50);
    // Minimum and maximum are both 50, so the share cannot be found by dividing by the range.
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0);  // an empty range shows nothing
}

TEST_F(SliderFixture, AFilledImageRevealsItselfInsteadOfShrinking) {
    Image* image = fill->GetComponent<Image>();
    // The type changes after the fill was attached, so SetValue has to go by the image's present
    // type.
    image->type = ImageType::Filled;
    image->fillMethod = FillMethod::Vertical;
    slider->SetValue(25);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.25f);
    // The rectangle stays at full size, since shrinking it as well would apply the value twice.
    ExpectNear(fill->anchorMax(), {1, 1});
    ExpectNear(fill->rect().size(), {100, 400});
}

TEST_F(SliderScene, SliderFromASceneStartsClampedWithItsFill) {
    const char* scene = R"({"objects": [
      {"id": 1, "name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}]},
      {"id": 2, "name": "NewItem", "parent": 1, "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [64, 64]}},
        {"type": "Slider", "fields": {"fillRect": 3, "direction": 1, "minValue": 0, "maxValue": 100, "value": 140,
                                      "interactable": false, "transition": 0, "navigation": 0}}]},
      {"id": 3, "name": "FillImage", "parent": 2, "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {"type": "Image", "fields": {"type": 1, "fillMethod": 1, "color": "#ffffff"}}]}
    ]})";
    ASSERT_TRUE(ctx.engine().LoadSceneJson(scene));
    auto* slider = GameObject::Find("NewItem")->GetComponent<Slider>();
    // The stored 140 is clamped on loading, with no call to SetValue.
    EXPECT_FLOAT_EQ(slider->value(), 100);
    EXPECT_FALSE(slider->interactable);
    // The slider names its fill by id 3, an object listed after it, and still has to reach it.
    EXPECT_FLOAT_EQ(GameObject::Find("FillImage")->GetComponent<Image>()->fillAmount, 1);
    EXPECT_EQ(ctx.log().Count(LogLevel::Error), 0u);
}
