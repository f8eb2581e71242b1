// The canvas on every screen shape: the Expand match keeps the whole reference layout on the
// canvas, and SafeArea rectangles keep what is anchored to their edges clear of the notch.
#include "UiFixture.h"

using namespace engine;
using ui_test::ExpectNear;
using ui_test::UiFixture;
using ui_test::WorldXY;

namespace {

struct ScreenCase {
    Vector2 screen;
    Rect safe;
    float scale;
    Vector2 canvasSize;
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.screen.x << " x " << c.screen.y; }

const ScreenCase SCREENS[] = {
    {{1080, 1920}, {0, 0, 1080, 1920}, 1.0f, {1080, 1920}},
    {{540, 960}, {0, 0, 540, 960}, 0.5f, {1080, 1920}},
    {{1080, 2340}, {0, 90, 1080, 2130}, 1.0f, {1080, 2340}},    // a tall phone: notch above, home bar below
    {{1440, 1920}, {0, 0, 1440, 1920}, 1.0f, {1440, 1920}},     // a tablet: wider than the reference
    {{2160, 4680}, {60, 180, 2040, 4260}, 2.0f, {1080, 2340}},  // rounded corners at the sides too
};

class SafeAreaTest : public UiFixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(SafeAreaTest, EdgeAnchoredObjectsStayInsideTheSafeAreaAndBackdropsCoverTheScreen) {
    const ScreenCase& c = GetParam();
    Canvas* canvas = MakeCanvas();
    canvas->GetComponent<CanvasScaler>()->SetScreenMatchMode(ScreenMatchMode::Expand);
    RectTransform* backdrop = MakeRect("Backdrop", *canvas, {0, 0}, {0, 0});
    backdrop->SetAnchorMin({0, 0});
    backdrop->SetAnchorMax({1, 1});
    RectTransform* safe = MakeRect("Safe", *canvas, {0, 0}, {0, 0});
    safe->gameObject().AddComponent<SafeArea>();
    // A switch in the top-right corner and a button along the bottom, both of the safe area.
    RectTransform* corner = MakeRect("Switch", *safe, {-130, -130}, {180, 180});
    corner->SetAnchorMin({1, 1});
    corner->SetAnchorMax({1, 1});
    RectTransform* bottom = MakeRect("Button", *safe, {0, 120}, {600, 190});
    bottom->SetAnchorMin({0.5f, 0});
    bottom->SetAnchorMax({0.5f, 0});

    ui.SetScreen(c.screen, c.safe);

    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    ExpectNear(canvas->size(), c.canvasSize, 1e-2f);
    ExpectNear(backdrop->rect().size(), c.canvasSize, 1e-2f);
    const Vector2 safeMin = c.safe.min() / c.scale, safeMax = c.safe.max() / c.scale;
    ExpectNear(Vector2(safe->GetWorldCorners()[0]), safeMin, 1e-2f);
    ExpectNear(Vector2(safe->GetWorldCorners()[2]), safeMax, 1e-2f);
    ExpectNear(WorldXY(*corner), safeMax - Vector2(130, 130), 1e-2f);
    ExpectNear(WorldXY(*bottom), {(safeMin.x + safeMax.x) / 2, safeMin.y + 120}, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Screens, SafeAreaTest, ::testing::ValuesIn(SCREENS));

}  // namespace

TEST_F(UiFixture, ASafeAreaFollowsEachChangeOfTheScreenAndStopsWhenDisabled) {
    Canvas* canvas = MakeCanvas();
    RectTransform* safe = MakeRect("Safe", *canvas, {0, 0}, {0, 0});
    auto* area = safe->gameObject().AddComponent<SafeArea>();
    ui.SetScreen({1080, 1920}, {0, 0, 1080, 1800});
    ExpectNear(safe->anchorMax(), {1, 0.9375f});
    ui.SetScreen({1080, 1920}, {-50, -50, 2000, 2000});  // kept inside the screen
    ExpectNear(safe->anchorMin(), {0, 0});
    ExpectNear(safe->anchorMax(), {1, 1});
    EXPECT_EQ(ui.safeArea(), (Rect{0, 0, 1080, 1920}));
    area->SetEnabled(false);
    ui.SetScreen({1080, 1920}, {0, 100, 1080, 1820});
    ExpectNear(safe->anchorMin(), {0, 0});
    area->SetEnabled(true);
    ExpectNear(safe->anchorMin(), {0, 100.0f / 1920});
}
