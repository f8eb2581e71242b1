// The UI over the 3D view: images (sprites, aspect, vertical fill), texts through the glyph
// atlas (placement, wrapping) and the drawing order.
#include "OffscreenFixture.h"

#include "engine/ui/Ui.h"

namespace render_testing {
namespace {

using namespace engine;

/// The frame is 1080 x 1920 units; the target a quarter of that.
constexpr float UNITS_TO_PIXELS = float(OffscreenFixture::TARGET_SIZE.x) / 1080.0f;

class UiDrawingTest : public OffscreenFixture {
protected:
    void SetUp() override {
        OffscreenFixture::SetUp();
        if (IsSkipped()) return;
        canvas = &AddCanvas();
        AddCamera({0, 0, -4}).backgroundColor = Color::White();
    }

    /// A rectangle centred at `centre` (units from the frame's centre) of `size` units.
    RectTransform* MakeRect(Vector2 centre, Vector2 size) {
        GameObject* go = ctx.Create("Element");
        go->transform().SetParent(&canvas->transform(), false);
        auto* rect = go->AddComponent<RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(centre);
        return rect;
    }

    Text* MakeText(const std::string& s, Vector2 centre, Vector2 size, TextAnchor alignment, int fontSize = 100) {
        auto* text = MakeRect(centre, size)->gameObject().AddComponent<Text>();
        text->text = s;
        text->fontSize = fontSize;
        text->alignment = alignment;
        return text;
    }

    /// Dark pixels inside the rectangle (frame units, y up from the frame's centre) of the picture.
    static int DarkPixels(const platform::PixelImage& image, Vector2 min, Vector2 max) {
        int dark = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const Vector2 unit((x + 0.5f) / UNITS_TO_PIXELS - 540, (image.height - y - 0.5f) / UNITS_TO_PIXELS - 960);
                if (unit.x < min.x || unit.y < min.y || unit.x > max.x || unit.y > max.y) continue;
                const uint8_t* p = image.At(x, y);
                if (p[0] < 100 && p[1] < 100 && p[2] < 100) ++dark;
            }
        return dark;
    }

    Canvas* canvas = nullptr;
};

TEST_F(UiDrawingTest, ATextLabelPutsDarkPixelsInsideItsRectangleOnly) {
    MakeText("LEVEL 12", {0, 0}, {800, 200}, TextAnchor::MiddleCenter);
    const auto image = Draw();
    EXPECT_GT(DarkPixels(image, {-400, -100}, {400, 100}), 300);
    EXPECT_EQ(DarkPixels(image, {-540, -960}, {540, -101}), 0);
    EXPECT_EQ(DarkPixels(image, {-540, 101}, {540, 960}), 0);
}

struct AlignmentCase {
    TextAnchor alignment;
    Vector2 quarterMin, quarterMax;  // the quarter of the 800 x 400 rectangle the text must stay in
};

class TextAlignmentTest : public UiDrawingTest, public ::testing::WithParamInterface<AlignmentCase> {};

TEST_P(TextAlignmentTest, PlacesTheTextInItsCornerOfTheRectangle) {
    MakeText("Hi", {0, 0}, {800, 400}, GetParam().alignment, 80);
    const auto image = Draw();
    const int inside = DarkPixels(image, GetParam().quarterMin, GetParam().quarterMax);
    EXPECT_GT(inside, 50);
    EXPECT_EQ(DarkPixels(image, {-540, -960}, {540, 960}), inside);
}

INSTANTIATE_TEST_SUITE_P(Corners, TextAlignmentTest,
                         ::testing::Values(AlignmentCase{TextAnchor::UpperLeft, {-400, 0}, {0, 200}},
                                           AlignmentCase{TextAnchor::UpperRight, {0, 0}, {400, 200}},
                                           AlignmentCase{TextAnchor::MiddleCenter, {-200, -100}, {200, 100}},
                                           AlignmentCase{TextAnchor::LowerLeft, {-400, -200}, {0, 0}},
                                           AlignmentCase{TextAnchor::LowerRight, {0, -200}, {400, 0}}));

TEST_F(UiDrawingTest, LongTextWrapsAtTheRectanglesWidth) {
    // A line of 60-unit type is about 70 units high; the text starts at the rectangle's top, y 400.
    Text* text = MakeText("one two three four five six", {0, 0}, {300, 800}, TextAnchor::UpperLeft, 60);
    auto image = Draw();
    EXPECT_GT(DarkPixels(image, {-150, 400 - 3 * 70}, {150, 400 - 2 * 70}), 20);  // a third line
    EXPECT_EQ(DarkPixels(image, {150, -960}, {540, 960}), 0);                     // nothing past the right edge

    text->rectTransform()->SetSizeDelta({1000, 800});
    image = Draw();
    EXPECT_GT(DarkPixels(image, {-500, 400 - 70}, {500, 400}), 100);
    EXPECT_EQ(DarkPixels(image, {-540, -960}, {540, 400 - 75}), 0);  // all on the first line
}

TEST_F(UiDrawingTest, AnImageShowsItsSpriteTheRightWayUpTintedByItsColour) {
    // Two rows: red on top, blue below.
    auto sprite = std::make_shared<Sprite>(1, 2, std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 255});
    auto* image = MakeRect({0, 0}, {400, 400})->gameObject().AddComponent<Image>();
    image->sprite = sprite;
    auto picture = Draw();
    EXPECT_TRUE(Near(At(picture, 0.5f, 0.5f - 100 / 1920.0f), Color::Red()));
    EXPECT_TRUE(Near(At(picture, 0.5f, 0.5f + 100 / 1920.0f), {0, 0, 1}));
    image->color = {0.5f, 0.5f, 0.5f, 1};
    picture = Draw();
    EXPECT_TRUE(Near(At(picture, 0.5f, 0.5f - 100 / 1920.0f), {0.5f, 0, 0}));
}

TEST_F(UiDrawingTest, PreservedAspectAndVerticalFillLeaveTheRestOfTheRectangleEmpty) {
    auto wide = std::make_shared<Sprite>(2, 1, std::vector<uint8_t>{0, 0, 0, 255, 0, 0, 0, 255});  // black, 2 x 1
    auto* keep = MakeRect({-270, 0}, {400, 400})->gameObject().AddComponent<Image>();
    keep->sprite = wide;
    keep->preserveAspect = true;
    auto* fill = MakeRect({270, 0}, {400, 400})->gameObject().AddComponent<Image>();
    fill->color = Color::Black();
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Vertical;
    fill->fillAmount = 0.25f;
    const auto image = Draw();
    // Aspect kept: a 400 x 200 band across the middle.
    EXPECT_GT(DarkPixels(image, {-460, -90}, {-80, 90}), 0);
    EXPECT_EQ(DarkPixels(image, {-460, 110}, {-80, 200}), 0);
    EXPECT_EQ(DarkPixels(image, {-460, -200}, {-80, -110}), 0);
    // Filled a quarter from the bottom.
    EXPECT_GT(DarkPixels(image, {80, -190}, {460, -110}), 0);
    EXPECT_EQ(DarkPixels(image, {80, -90}, {460, 200}), 0);
}

TEST_F(UiDrawingTest, TheUiCoversTheSceneAndLaterGraphicsCoverEarlierOnes) {
    AddMesh(R"({"shape": "box", "size": [3, 3, 3]})", MakeMaterial("Unlit", Color::Red()), {0, 0, 0});
    auto* back = MakeRect({0, 0}, {400, 400})->gameObject().AddComponent<Image>();
    back->color = {0, 1, 0, 1};
    auto* front = MakeRect({0, 0}, {100, 100})->gameObject().AddComponent<Image>();
    front->color = {0, 0, 1, 1};
    const auto image = Draw();
    EXPECT_TRUE(Near(At(image, 0.5f, 0.5f), {0, 0, 1}));
    EXPECT_TRUE(Near(At(image, 0.5f, 0.5f - 150 / 1920.0f), {0, 1, 0}));
    EXPECT_TRUE(Near(At(image, 0.5f, 0.5f - 300 / 1920.0f), Color::Red()));
}

}  // namespace
}  // namespace render_testing
