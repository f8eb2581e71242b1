/*
 * Unlocks items step by step and checks the stored progress, the animated display and the
 * announcement at completion. LoadItems sets up a manager with two items; UnlockItem then stores
 * the new total at once and builds a display whose bar and label follow a one-second tween.
 * Effects of completion, such as the visible title and the event, come only when that tween ends,
 * so tests check storage right after the call and the rest after simulating TWEEN_DONE. Stored
 * progress carries over between loads, so loops that need a fresh start delete it first.
 */
#include "UtilityFixture.h"

#include "utilities/ItemManager.h"

#include "engine/core/PlayerPrefs.h"
#include "engine/tween/Tween.h"

#include <limits>

using namespace engine;
using TALVOR::ItemManager;
using utilities_test::json;
using utilities_test::UtilityTest;

namespace {

// The item picture's pixel size, which the built display takes.
constexpr int PICTURE_W = 200, PICTURE_H = 300;
// Long enough for the one-second progress tween to end.
constexpr double TWEEN_DONE = 1.2;

class ItemManagerTest : public UtilityTest {
protected:
    ItemManagerTest() {
        // The handler captures this while the event is static, so the destructor must unsubscribe
        // it before the fixture goes away.
        subscription = ItemManager::OnItemUnlocked.Subscribe(
            [this](const TALVOR::Item& item) { announced.push_back(item._name); });
    }
    ~ItemManagerTest() override { ItemManager::OnItemUnlocked.Unsubscribe(subscription); }

    /// An item manager that builds its displays, listing Hat and Cap; `extra` adds objects.
    void LoadItems(json managerFields = json::object(), json extra = json::array()) {
        const std::string picture = WritePicture("item.png", PICTURE_W, PICTURE_H);
        json fields = {{"_items",
                        {{{"_name", "Hat"}, {"_title", "A hat"}, {"_itemImage", picture}},
                         {{"_name", "Cap"}, {"_title", "A cap"}, {"_itemImage", picture}}}},
                       {"_autoCreateItem", true}};
        // Applied over the defaults, so a test may replace a field, the item list included, or add
        // one.
        fields.update(managerFields);
        // The id of 100 leaves the low ids free for the objects in extra.
        extra.push_back({{"id", 100},
                         {"name", "Items"},
                         {"components", {{{"type", "TALVOR.ItemManager"}, {"fields", fields}}}}});
        Load(extra);
    }

    // Dereferences the instance without a check, so LoadItems has to come first.
    ItemManager& items() const { return *ItemManager::Instance(); }
    /// The latest display's parts.
    GameObject* Latest(const std::string& name) const {
        // Displays of earlier unlocks can still be in the scene, and the newest is last in the
        // list. The search also finds inactive objects, which the title is until completion. The
        // result is null when no display has been built, and the accessors below don't check for
        // that.
        const auto all = ObjectsNamed(name);
        return all.empty() ? nullptr : all.back();
    }
    Slider* slider() const { return Latest("NewItem")->GetComponent<Slider>(); }
    Text* title() const { return Latest("TitleText")->GetComponent<Text>(); }
    Text* progress() const { return Latest("ProgressText")->GetComponent<Text>(); }

    std::vector<std::string> announced;
    TALVOR::StaticEvent<const TALVOR::Item&>::SubscriptionId subscription = 0;
};

}  // namespace

TEST_F(ItemManagerTest, FourQuartersUnlockAnItemOnceAndAFifthIsRefused) {
    LoadItems();
    for (int quarter = 1; quarter <= 4; ++quarter) {
        SCOPED_TRACE(quarter);
        // Each call adds to the stored value: 25, 50, 75, then 100, and only the step that reaches
        // 100 may show the title and announce the item.
        items().UnlockItem("Hat", 25);
        EXPECT_EQ(PlayerPrefs::GetInt("Hat"), 25 * quarter) << "stored before the animation";
        EXPECT_FALSE(title()->gameObject().activeSelf());
        ctx.Simulate(TWEEN_DONE);
        EXPECT_FLOAT_EQ(slider()->value(), 25.0f * quarter) << "the last update delivers the total exactly";
        EXPECT_EQ(progress()->text, fmt::format("PROGRESS : {}%", 25 * quarter));
        EXPECT_EQ(title()->gameObject().activeSelf(), quarter == 4);
        EXPECT_EQ(announced.size(), quarter == 4 ? 1u : 0u);
    }
    EXPECT_EQ(announced, std::vector<std::string>{"Hat"});
    EXPECT_EQ(Tween::Count(slider()->gameObject()), 1) << "the full bar is punched";
    // The punch changes the scale while it runs, so it needs time to finish before the scale can
    // be compared with exactly 1.
    ctx.Simulate(1.1);
    EXPECT_EQ(slider()->transform().localScale(), Vector3(1, 1, 1));

    // Taken before the refused call, to show that a refusal builds no further display.
    const size_t displays = ObjectsNamed("NewItem").size();
    ctx.log().Clear();
    items().UnlockItem("Hat", 25);
    ctx.Simulate(TWEEN_DONE);
    EXPECT_EQ(Errors(), "Hat is already unlocked.\n");
    EXPECT_EQ(PlayerPrefs::GetInt("Hat"), 100);
    EXPECT_EQ(ObjectsNamed("NewItem").size(), displays);
    EXPECT_EQ(announced.size(), 1u);
}

TEST_F(ItemManagerTest, NothingAddedAnnouncesNothing) {
    LoadItems();
    items().UnlockItem("Cap", 0);
    ctx.Simulate(TWEEN_DONE);
    EXPECT_TRUE(PlayerPrefs::HasKey("Cap"));
    // The default of -1 tells a stored 0 from a missing key: adding nothing still writes the
    // entry.
    EXPECT_EQ(PlayerPrefs::GetInt("Cap", -1), 0);
    EXPECT_FLOAT_EQ(slider()->value(), 0);
    EXPECT_EQ(progress()->text, "PROGRESS : 0%");
    EXPECT_FALSE(title()->gameObject().activeSelf());
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(Errors(), "");
}

TEST_F(ItemManagerTest, TitleNamesTheItemOnRequestAndShowsOnlyAtCompletion) {
    for (const bool useName : {true, false}) {
        SCOPED_TRACE(useName);
        // The first pass leaves Hat at 100, and the second would then be refused as already
        // unlocked.
        ctx.engine().prefs().DeleteAll();
        LoadItems({{"_useItemNameAsTitle", useName}});
        items().UnlockItem("Hat", 100);
        // The text is already in place while the title is hidden, so completion only has to make
        // it visible.
        EXPECT_EQ(title()->text, useName ? "HAT UNLOCKED" : "NEW ITEM UNLOCKED");
        EXPECT_FALSE(title()->gameObject().activeSelf());
        ctx.Simulate(TWEEN_DONE);
        EXPECT_TRUE(title()->gameObject().activeSelf());
    }
}

TEST_F(ItemManagerTest, PercentageLabelTruncatesTowardsZero) {
    LoadItems();
    // UnlockProgress writes to the current display, so one has to exist. Its tween must also have
    // ended, or it would overwrite the values sent below.
    items().UnlockItem("Hat", 10);
    ctx.Simulate(TWEEN_DONE);
    // The fraction is dropped, not rounded, so 99.9 doesn't read as 100% before the bar is full.
    const std::pair<float, const char*> cases[] = {{37.9f, "PROGRESS : 37%"}, {99.9f, "PROGRESS : 99%"},
                                                   {0.4f, "PROGRESS : 0%"}};
    for (const auto& [value, label] : cases) {
        // As the progress tween calls it, by name on the manager's object.
        ASSERT_TRUE(SendMessage(items().gameObject(), "UnlockProgress", value));
        EXPECT_FLOAT_EQ(slider()->value(), value);
        EXPECT_EQ(progress()->text, label);
    }
}

TEST_F(ItemManagerTest, UnknownNamesAreReported) {
    LoadItems();
    items().UnlockItem("Boot", 25);
    ctx.Simulate(TWEEN_DONE);
    EXPECT_EQ(Errors(), "No item of name Boot found. Please check your item list.\n");
    // An unknown name is turned down before anything is stored or built.
    EXPECT_FALSE(PlayerPrefs::HasKey("Boot"));
    EXPECT_TRUE(ObjectsNamed("NewItem").empty());
}

TEST_F(ItemManagerTest, BuiltDisplayIsASilhouetteThatFillsUpWithLabelsAboveAndBelow) {
    LoadItems();
    items().UnlockItem("Hat", 10);
    GameObject* canvas = GameObject::Find("Canvas");
    ASSERT_NE(canvas, nullptr);

    GameObject* newItem = Latest("NewItem");
    EXPECT_EQ(newItem->transform().parent(), &canvas->transform());
    EXPECT_EQ(newItem->GetComponent<RectTransform>()->sizeDelta(), Vector2(PICTURE_W, PICTURE_H));
    // Asserted because the next two lines fetch both children by index.
    ASSERT_EQ(newItem->transform().childCount(), 2);
    GameObject& background = newItem->transform().GetChild(0)->gameObject();
    GameObject& fill = newItem->transform().GetChild(1)->gameObject();
    EXPECT_EQ(background.name(), "Background");
    EXPECT_EQ(fill.name(), "FillImage");
    const Image* silhouette = background.GetComponent<Image>();
    EXPECT_EQ(silhouette->color, Color::Black());
    EXPECT_EQ(silhouette->type, ImageType::Filled);
    EXPECT_EQ(silhouette->fillMethod, FillMethod::Vertical);
    ASSERT_TRUE(silhouette->sprite);
    EXPECT_EQ(background.GetComponent<RectTransform>()->sizeDelta(), Vector2(PICTURE_W, PICTURE_H));
    const Image* filling = fill.GetComponent<Image>();
    EXPECT_EQ(filling->color, Color::White());
    // Both images use one sprite: the black one is the outline still to be filled, and the white
    // one covers it as progress grows.
    EXPECT_EQ(filling->sprite, silhouette->sprite);
    const RectTransform* fillRect = fill.GetComponent<RectTransform>();
    // Anchors at opposite corners with zero offsets stretch the fill over its parent, so it
    // follows the display's size without one of its own.
    EXPECT_EQ(fillRect->anchorMin(), Vector2(0, 0));
    EXPECT_EQ(fillRect->anchorMax(), Vector2(1, 1));
    EXPECT_EQ(fillRect->offsetMin(), Vector2(0, 0));
    EXPECT_EQ(fillRect->offsetMax(), Vector2(0, 0));

    const Slider* bar = slider();
    // The slider serves only as a progress bar: it takes no input, shows no state changes and is
    // left out of navigation.
    EXPECT_FALSE(bar->interactable);
    EXPECT_EQ(bar->transition, Transition::None);
    EXPECT_EQ(bar->navigation, NavigationMode::None);
    EXPECT_EQ(bar->fillRect(), fillRect);
    EXPECT_EQ(bar->direction(), SliderDirection::BottomToTop);
    EXPECT_FLOAT_EQ(bar->minValue(), 0);
    // A range of 0 to 100 lets the stored percentage be used as the slider value without
    // conversion.
    EXPECT_FLOAT_EQ(bar->maxValue(), 100);

    // 300 / 2 + 40 = 190. A label is 80 high, so its near edge lies at 190 - 40 = 150, exactly on
    // the picture's edge.
    const float labelOffset = PICTURE_H / 2.0f + 40;
    for (const auto& [name, y] : {std::pair{"TitleText", labelOffset}, std::pair{"ProgressText", -labelOffset}}) {
        SCOPED_TRACE(name);
        GameObject* go = Latest(name);
        EXPECT_EQ(go->transform().parent(), &canvas->transform());
        const RectTransform* rect = go->GetComponent<RectTransform>();
        EXPECT_EQ(rect->sizeDelta(), Vector2(512, 80));
        EXPECT_EQ(rect->anchoredPosition(), Vector2(0, y));
        const Text* label = go->GetComponent<Text>();
        EXPECT_EQ(label->color, Color::Black());
        EXPECT_EQ(label->alignment, TextAnchor::MiddleCenter);
        EXPECT_EQ(label->fontSize, 40);
    }
    ctx.Simulate(TWEEN_DONE);
    // A value of 10 in a range of 100 gives a fill of 0.1.
    EXPECT_FLOAT_EQ(filling->fillAmount, 0.1f) << "the white copy fills from the bottom with the value";
}

TEST_F(ItemManagerTest, DisplaysUseTheScenesCanvasOrMakeOneWithAnEventSystemOnce) {
    struct Case {
        const char* name;
        json extra;
        const char* canvas;  // the object the displays go under
    };
    const Case cases[] = {
        {"no canvas", json::array(), "Canvas"},
        {"an object named Canvas", json::array({CanvasObject(1, "Canvas")}), "Canvas"},
        {"a canvas under another name", json::array({CanvasObject(1, "HUD")}), "HUD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctx.engine().prefs().DeleteAll();
        LoadItems(json::object(), c.extra);
        // Two unlocks are needed to show that the second display reuses the canvas and event
        // system instead of making new ones.
        items().UnlockItem("Hat", 10);
        items().UnlockItem("Cap", 10);
        const auto made = ObjectsNamed("Canvas");
        // With a canvas under another name in the scene, no object called Canvas may appear at
        // all.
        EXPECT_EQ(made.size(), std::string(c.canvas) == "Canvas" ? 1u : 0u);
        EXPECT_EQ(ObjectsNamed("EventSystem").size(), 1u);
        GameObject* canvas = GameObject::Find(c.canvas);
        ASSERT_NE(canvas, nullptr);
        for (GameObject* display : ObjectsNamed("NewItem"))
            EXPECT_EQ(display->transform().parent(), &canvas->transform());
        const auto* scaler = canvas->GetComponent<CanvasScaler>();
        ASSERT_NE(scaler, nullptr);
        EXPECT_EQ(scaler->uiScaleMode(), ScaleMode::ScaleWithScreenSize);
        EXPECT_EQ(scaler->referenceResolution(), Vector2(1080, 1920));
        EXPECT_EQ(canvas->GetComponent<Canvas>()->renderMode, RenderMode::ScreenSpaceOverlay);
        EXPECT_NE(canvas->GetComponent<GraphicRaycaster>(), nullptr);
        GameObject* events = GameObject::Find("EventSystem");
        EXPECT_NE(events->GetComponent<EventSystem>(), nullptr);
        EXPECT_NE(events->GetComponent<StandaloneInputModule>(), nullptr);
    }
}

TEST_F(ItemManagerTest, CompletionPlaysTheEffectBehindTheDisplay) {
    const std::string effect =
        WriteTemplate("sparkles.json", json::parse(R"([{"id": 1, "name": "Sparkles", "components": [
            {"type": "RectTransform"}]}])"));
    LoadItems({{"_backgroundParticles", effect}});
    items().UnlockItem("Hat", 60);
    ctx.Simulate(TWEEN_DONE);
    EXPECT_TRUE(ObjectsNamed("Sparkles").empty()) << "a part-filled bar plays nothing";
    // 60 + 40 = 100 completes the item, and only then is the effect created.
    items().UnlockItem("Hat", 40);
    ctx.Simulate(TWEEN_DONE);
    ASSERT_EQ(ObjectsNamed("Sparkles").size(), 1u);
    Transform& canvas = GameObject::Find("Canvas")->transform();
    EXPECT_EQ(ObjectsNamed("Sparkles")[0]->transform().parent(), &canvas);
    // Later children of a canvas draw over earlier ones, so the display has to be the last child
    // to stay in front of the effect.
    EXPECT_EQ(canvas.GetChild(canvas.childCount() - 1), &slider()->transform()) << "the display draws last";
}

TEST_F(ItemManagerTest, StoredProgressStopsAtTheEndsOfItsRangeInsteadOfWrapping) {
    struct Case {
        int stored, added, total;
    };
    // Both sums pass the limit by 15: ten units are left before the end of the range and 25 are
    // added or taken away.
    const Case cases[] = {{std::numeric_limits<int>::max() - 10, 25, std::numeric_limits<int>::max()},
                          {std::numeric_limits<int>::min() + 10, -25, std::numeric_limits<int>::min()}};
    LoadItems();
    for (const Case& c : cases) {
        ctx.log().Clear();
        PlayerPrefs::SetInt("Cap", c.stored);
        items().UnlockItem("Cap", c.added);
        EXPECT_EQ(PlayerPrefs::GetInt("Cap"), c.total) << c.stored << " and " << c.added;
        EXPECT_TRUE(ctx.log().Contains("cannot take", LogLevel::Warning)) << c.stored << " and " << c.added;
        // Lets this case's tween finish, so it doesn't run on into the next one, which uses the
        // same item.
        ctx.Simulate(TWEEN_DONE);
    }
}
