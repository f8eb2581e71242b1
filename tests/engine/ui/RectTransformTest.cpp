/*
 * Checks where rectangles end up on the canvas and on the screen, from anchors, pivot, anchored
 * position and size. A rectangle's pivot lies at its anchor point in the parent plus the anchored
 * position; world positions are in canvas units, and the draw list multiplies them by the canvas
 * scale to get pixels. Position can be written from two sides, the anchored position or the
 * Transform, and the tests check that each write shows up in the other. They also cover resized
 * and changed parents, scene files, copies and graphics on plain objects.
 */
#include "UiFixture.h"

using namespace engine;
using ui_test::ExpectNear;
using ui_test::UiFixture;
using ui_test::WorldXY;
using Layout = UiFixture;

namespace {

// Finds an image's draw item by pointer identity, or returns null if the image is not drawn. The
// result points into the caller's vector, which must outlive it and stay unchanged.
const UiDrawItem* FindItem(const std::vector<UiDrawItem>& items, const Image* image) {
    for (const UiDrawItem& item : items)
        if (item.image == image) return &item;
    return nullptr;
}

}  // namespace

TEST_F(Layout, ScalerFitsTheLayoutToEachScreenSize) {
    Canvas* canvas = MakeCanvas();
    // A badge in the top-right corner, a square in the middle, and a backdrop over everything.
    Image* badge = MakeImage("Badge", *canvas, {0, 0}, {200, 100});
    // Anchor and pivot are both the top-right corner, so the anchored position is the gap between
    // the badge's corner and the canvas corner: 20 in and 30 down.
    RectTransform& badgeRect = *badge->rectTransform();
    badgeRect.SetAnchorMin({1, 1});
    badgeRect.SetAnchorMax({1, 1});
    badgeRect.SetPivot({1, 1});
    badgeRect.SetAnchoredPosition({-20, -30});
    Image* square = MakeImage("Square", *canvas, {0, 0}, {300, 300});
    RectTransform* backdrop = MakeRect("Backdrop", *canvas, {0, 0}, {0, 0});
    // Anchors on opposite corners with a zero size make the backdrop exactly as large as its
    // parent.
    backdrop->SetAnchorMin({0, 0});
    backdrop->SetAnchorMax({1, 1});

    struct Case {
        Vector2 screen;
        float match;
        float scale;
        Vector2 canvasSize;
    };
    // Match 0 takes the width ratio to the 1080 x 1920 reference, match 1 the height ratio: 2400 /
    // 1920 = 1.25, which leaves 1080 / 1.25 = 864 units of width. Match 0.5 blends them
    // geometrically: ratios 2 and 1 give the square root of 2.
    const Case cases[] = {
        {{1080, 1920}, 0.0f, 1.0f, {1080, 1920}},
        {{540, 960}, 0.0f, 0.5f, {1080, 1920}},
        {{1080, 2400}, 0.0f, 1.0f, {1080, 2400}},     // a taller phone, matched by width
        {{1080, 2400}, 1.0f, 1.25f, {864, 1920}},     // the same phone matched by height
        {{2160, 1920}, 0.5f, std::sqrt(2.0f), {2160 / std::sqrt(2.0f), 1920 / std::sqrt(2.0f)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << " x " << c.screen.y << ", match " << c.match);
        canvas->GetComponent<CanvasScaler>()->SetMatchWidthOrHeight(c.match);
        // No frame is stepped after this, so the new layout has to be readable at once.
        ui.SetScreenSize(c.screen);

        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        ExpectNear(canvas->size(), c.canvasSize, 1e-2f);
        ExpectNear(badgeRect.anchoredPosition(), {-20, -30});
        // World positions are canvas units and do not carry the scale. On the 540 x 960 screen the
        // badge's pivot is still at (1060, 1890).
        ExpectNear(WorldXY(badgeRect), c.canvasSize - Vector2(20, 30), 1e-2f);
        ExpectNear(WorldXY(*square), c.canvasSize * 0.5f, 1e-2f);
        ExpectNear(backdrop->rect().size(), c.canvasSize, 1e-2f);

        const std::vector<UiDrawItem> items = ui.BuildDrawList();
        const UiDrawItem* badgeItem = FindItem(items, badge);
        const UiDrawItem* squareItem = FindItem(items, square);
        ASSERT_TRUE(badgeItem && squareItem);
        // Draw list corners are screen pixels: on the 540 x 960 screen, (1060, 1890) becomes (530,
        // 945). Corner 2 is the top right and corner 0 the lower left, hence the badge's own 200 x
        // 100 added to the gap below.
        ExpectNear(badgeItem->quad.corners[2], (c.canvasSize - Vector2(20, 30)) * c.scale, 1e-2f);
        ExpectNear(badgeItem->quad.corners[0], (c.canvasSize - Vector2(220, 130)) * c.scale, 1e-2f);
        ExpectNear(squareItem->quad.corners[2] - squareItem->quad.corners[0], Vector2(300, 300) * c.scale, 1e-2f);
        EXPECT_NEAR(squareItem->pixelsPerUnit, c.scale, 1e-4f);
    }
}

// A panel with a child on a canvas at scale 1. The expected positions are written out as sums of
// panel origin, anchor offset and anchored position, so changing the numbers here changes nearly
// every test that uses the fixture.
struct RectSync : UiFixture {
    Canvas* canvas = nullptr;
    RectTransform* panel = nullptr;
    RectTransform* child = nullptr;
    void SetUp() override {
        canvas = MakeCanvas();
        // The panel's origin is its lower-left corner, 100 right and 50 up from the canvas centre.
        panel = MakeRect("Panel", *canvas, {100, 50}, {400, 200});
        // Changing the pivot keeps the anchored position, so the lower-left corner now lies at
        // (540 + 100, 960 + 50) = (640, 1010).
        panel->SetPivot({0, 0});
        // The child hangs on the panel's lower-right corner.
        child = MakeRect("Child", *panel, {-50, 25}, {40, 40});
        // Changing the anchors keeps the anchored position too: the child moves to 50 left of and
        // 25 above the panel's corner at (1040, 1010), which is (990, 1035).
        child->SetAnchorMin({1, 0});
        child->SetAnchorMax({1, 0});
    }
};

TEST_F(RectSync, AnchoredPositionPlacesTheTransform) {
    ExpectNear(WorldXY(*panel), {640, 1010});
    ExpectNear(WorldXY(*child), {640 + 400 - 50, 1010 + 25});
    child->SetAnchoredPosition({-100, 80});
    ExpectNear(WorldXY(*child), {640 + 300, 1010 + 80});
}

TEST_F(RectSync, WorldMovesShowInTheAnchoredPosition) {
    // A world-position tween: a step along the way every frame, read back in between.
    const Vector3 from = child->transform().position();
    const Vector3 to{700, 1200, 0};
    // Reading both values back after every frame makes sure that the layout does not pull the
    // child back to its old anchored position between steps.
    for (int frame = 1; frame <= 10; ++frame) {
        const Vector3 at = from + (to - from) * (frame / 10.0f);
        child->transform().SetPosition(at);
        ctx.StepFrames(1);
        // The child's anchor point is the panel origin plus its width of 400, so the last step, at
        // (700, 1200), reads as (-340, 190).
        ExpectNear(child->anchoredPosition(), Vector2(at) - Vector2(640, 1010) - Vector2(400, 0));
        ExpectNear(WorldXY(*child), Vector2(at));
    }
    // And the other way again: the anchored position wins once it is set.
    child->SetAnchoredPosition({-50, 25});
    ExpectNear(WorldXY(*child), {990, 1035});
}

TEST_F(RectSync, ChildrenKeepTheirAnchoredPositionsWhenTheParentChanges) {
    // The panel's pivot is its left edge, so the extra 200 units all go to the right and take the
    // child's anchor with them.
    panel->SetSizeDelta({600, 200});
    ExpectNear(child->anchoredPosition(), {-50, 25});
    ExpectNear(WorldXY(*child), {640 + 600 - 50, 1035});

    // A child moved through its Transform keeps the place it was moved to, measured before the change.
    child->transform().SetPosition({1000, 1100, 0});
    // The world move is turned into an anchored position of (-240, 90) against the 600 wide panel.
    // Shrinking the panel to 500 then shifts the child left by 100, to x = 900. Measured after the
    // resize, it would have been -140 and the child would not have moved.
    panel->SetSizeDelta({500, 200});
    ExpectNear(child->anchoredPosition(), {1000 - 640 - 600, 1100 - 1010});
    ExpectNear(WorldXY(*child), {1000 - 100, 1100});

    // Moving the parent by world position carries the child along.
    panel->transform().SetPosition({200, 300, 0});
    ExpectNear(panel->anchoredPosition(), {200 - 540, 300 - 960});
    ExpectNear(WorldXY(*child), Vector2(200, 300) + Vector2(500, 0) + child->anchoredPosition());
}

TEST_F(RectSync, ReparentingKeepsWorldOrAnchoredPlace) {
    RectTransform* other = MakeRect("Other", *canvas, {-300, -400}, {200, 200});
    const Vector2 world = WorldXY(*child);
    // With true the world place is kept and the anchored position is worked out anew: Other's
    // lower-right corner is (340, 460), so (990, 1035) becomes (650, 575).
    child->transform().SetParent(&other->transform(), true);
    ExpectNear(WorldXY(*child), world);
    ExpectNear(child->anchoredPosition(), world - Vector2(540 - 300, 960 - 400) - Vector2(100, -100));

    child->SetAnchoredPosition({-50, 25});
    // With false the anchored position is kept instead, and the world place follows from the new
    // parent.
    child->transform().SetParent(&panel->transform(), false);
    ExpectNear(child->anchoredPosition(), {-50, 25});
    ExpectNear(WorldXY(*child), {990, 1035});
}

TEST_F(RectSync, StretchedAnchorsWithZeroOffsetsCoverTheParent) {
    // An off-centre pivot and an uneven scale make sure that covering the parent does not depend
    // on either.
    panel->SetPivot({0.25f, 0.75f});
    panel->transform().SetLocalScale({1.5f, 0.5f, 1});
    // The odd position and size are there to be replaced: setting both offsets to zero has to
    // clear them.
    RectTransform* fill = MakeRect("Fill", *panel, {33, -12}, {70, 90});
    fill->SetAnchorMin({0, 0});
    fill->SetAnchorMax({1, 1});
    fill->SetOffsetMin({0, 0});
    fill->SetOffsetMax({0, 0});

    const auto expectCovers = [&] {
        const auto inner = fill->GetWorldCorners();
        const auto outer = panel->GetWorldCorners();
        for (int i = 0; i < 4; ++i) ExpectNear(Vector2(inner[i]), Vector2(outer[i]));
    };
    expectCovers();
    ExpectNear(fill->sizeDelta(), {0, 0});
    panel->SetSizeDelta({250, 640});
    expectCovers();

    // Offsets inset the edges from their anchors.
    fill->SetOffsetMin({10, 20});
    fill->SetOffsetMax({-30, -40});
    // The insets are 10 + 30 across and 20 + 40 up. The size is in the rectangle's own units, so
    // the panel's scale does not enter.
    EXPECT_EQ(fill->rect().size(), Vector2(250 - 40, 640 - 60));
    ExpectNear(fill->offsetMin(), {10, 20});
    ExpectNear(fill->offsetMax(), {-30, -40});
}

TEST_F(Layout, SceneFilePlacesObjectsByTheirRectTransforms) {
    const char* scene = R"({"objects": [
      {"id": 1, "name": "Canvas", "components": [
        {"type": "RectTransform"}, {"type": "Canvas"},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": 1, "referenceResolution": [1080, 1920]}}]},
      {"id": 2, "name": "Panel", "parent": 1, "position": [5, 5, 7], "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                             "anchoredPosition": [40, -60], "sizeDelta": [300, 200]}}]},
      {"id": 3, "name": "Slot", "parent": 2, "active": false, "components": [
        {"type": "RectTransform", "fields": {"anchoredPosition": [10, 20], "sizeDelta": [50, 50]}},
        {"type": "Image"}]},
      {"id": 4, "name": "Check", "parent": 2, "active": false, "position": [3, 4, 0], "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [1, 1], "anchorMax": [1, 1]}}]},
      {"id": 5, "name": "UnlockCanvas", "active": false, "components": [{"type": "RectTransform"}, {"type": "Canvas"}]},
      {"id": 6, "name": "UnlockImage", "parent": 5, "components": [
        {"type": "RectTransform", "fields": {"anchoredPosition": [0, 300]}}]}
    ]})";
    ASSERT_TRUE(ctx.engine().LoadSceneJson(scene));
    GameObject* panel = GameObject::Find("Panel");
    ASSERT_TRUE(panel);
    // Anchor and pivot are the top left: 0 + 40 across and 1920 - 60 up. The x and y of "position"
    // are overridden, while its z of 7 is kept.
    ExpectNear(WorldXY(*panel->GetComponent<RectTransform>()), {40, 1860});
    EXPECT_FLOAT_EQ(panel->transform().localPosition().z, 7.0f);
    // A hidden object is placed too: code reads its world position before showing it.
    const Transform* slot = panel->transform().Find("Slot");
    ASSERT_TRUE(slot);
    // The Slot has default centred anchors, so it starts from the middle of the 300 x 200 panel,
    // at (190, 1760).
    ExpectNear(Vector2(slot->position()), {40 + 150 + 10, 1860 - 100 + 20});
    // Without an anchored position the object sits on its anchor point, whatever "position" says.
    ExpectNear(Vector2(panel->transform().Find("Check")->position()), {40 + 300, 1860});
    // Objects of a canvas that is hidden at load are placed as well.
    const Transform* unlock = ctx.engine().scene().roots().back()->Find("UnlockImage");
    // The lookup goes through the last root, so UnlockCanvas has to stay the last parentless
    // object in the scene.
    ASSERT_TRUE(unlock);
    ExpectNear(Vector2(unlock->position()), {540, 960 + 300});
    EXPECT_EQ(ctx.log().Count(LogLevel::Error), 0u);
}

TEST_F(Layout, CopiesKeepTheirAnchoredPositionAndTakeWorldMoves) {
    Canvas* canvas = MakeCanvas();
    RectTransform* from = MakeRect("From", *canvas, {-300, 0}, {100, 100});
    RectTransform* to = MakeRect("To", *canvas, {300, 500}, {100, 100});
    Image* original = MakeImage("Template", *canvas, {0, 0}, {80, 80});
    original->rectTransform()->SetAnchoredPosition({15, -5});
    // Copies of an inactive object start inactive, which the flyer below relies on.
    original->gameObject().SetActive(false);

    // A copy under another parent keeps its anchored position.
    GameObject* copy = Instantiate(original->gameObject(), &from->transform());
    ExpectNear(copy->GetComponent<RectTransform>()->anchoredPosition(), {15, -5});
    ExpectNear(WorldXY(copy->transform()), Vector2(240, 960) + Vector2(15, -5));

    // The flying-picture pattern: a hidden copy is moved by world position, shown, and tweened on.
    GameObject* flyer = Instantiate(original->gameObject(), &from->transform());
    // The position is set while the copy is still hidden, and showing it must not put it back to
    // its copied anchored position.
    flyer->transform().SetPosition(from->transform().position());
    flyer->SetActive(true);
    ctx.StepFrames(1);
    ExpectNear(WorldXY(flyer->transform()), WorldXY(*from));
    flyer->transform().SetPosition(to->transform().position());
    ctx.StepFrames(1);
    ExpectNear(WorldXY(flyer->transform()), WorldXY(*to));
    // The copy is still a child of From and anchored to its centre, so the result is (840, 1460) -
    // (240, 960) = (600, 500).
    ExpectNear(flyer->GetComponent<RectTransform>()->anchoredPosition(), WorldXY(*to) - WorldXY(*from));
}

TEST_F(Layout, AGraphicOnAPlainObjectGetsItsRectangle) {
    Canvas* canvas = MakeCanvas();
    GameObject* coin = ctx.Create("CoinImage");
    coin->transform().SetParent(&canvas->transform(), false);
    auto* image = coin->AddComponent<Image>();
    // The coin was created without a RectTransform; adding the graphic has to supply one.
    ASSERT_TRUE(image->rectTransform());
    image->rectTransform()->SetSizeDelta({64, 64});
    const std::vector<UiDrawItem> items = ui.BuildDrawList();
    // The canvas itself adds no draw item, so the coin is the only one and can be taken by index.
    ASSERT_EQ(items.size(), 1u);
    ExpectNear(items[0].quad.corners[0], {540 - 32, 960 - 32});
}
