/*
 * Adds progress to an item's stored total and plays the change on a slider. UnlockItem looks the
 * item up, prepares the display, stores the new total and starts a tween; the tween then drives
 * UnlockProgress and ends in ProgressComplete, which announces the item only if the slider stands
 * at its maximum. These steps share the slider and label references and currentItemToUnlock.
 * CreateItem replaces those references, so it has to run before anything is written to the
 * display.
 */
#include "utilities/ItemManager.h"

#include "engine/core/PlayerPrefs.h"
#include "engine/core/Prefab.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cctype>
#include <limits>

using namespace engine;

namespace TALVOR {

void Item::Reflect(TypeBuilder& t) {
    t.Field("_name", &Item::_name);
    t.Field("_title", &Item::_title);
    t.Field("_itemImage", &Item::_itemImage);
    t.Field("_isUnlocked", &Item::_isUnlocked);
}

namespace {

constexpr int UNLOCKED_PROGRESS = 100;
constexpr float LABEL_GAP = 40;  // canvas units between the picture's edge and a label's centre

// Works byte by byte. The lambda takes unsigned char because toupper is undefined for negative
// values other than EOF, which a plain char can hold.
std::string UpperCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// A null parent leaves the new object without one. The returned object already has its
// RectTransform, so callers can fetch it and set anchors or position.
GameObject* MakeUiObject(const std::string& name, Transform* parent, Vector2 size) {
    GameObject* go = CreateGameObject(name);
    if (parent) go->transform().SetParent(parent, false);
    go->AddComponent<RectTransform>()->SetSizeDelta(size);
    return go;
}

}  // namespace

void ItemManager::Reflect(TypeBuilder& t) {
    t.Field("_items", &ItemManager::_items);
    t.Field("_useItemNameAsTitle", &ItemManager::_useItemNameAsTitle);
    t.Field("_autoCreateItem", &ItemManager::_autoCreateItem);
    t.Field("_backgroundParticles", &ItemManager::_backgroundParticles);
    t.Field("_itemSlider", &ItemManager::_itemSlider);
    t.Field("_titleText", &ItemManager::_titleText);
    t.Field("_progressText", &ItemManager::_progressText);
    t.Method("UnlockProgress", &ItemManager::UnlockProgress);
    t.Method("ProgressComplete", &ItemManager::ProgressComplete);
}

// Example: with 60 stored, a call with 30 stores 90 and the bar stops short of a maximum of 100,
// so nothing is announced; a further call with 10 stores 100 and the item is announced.
void ItemManager::UnlockItem(const std::string& itemName, int progress) {
    auto found = std::find_if(_items.begin(), _items.end(), [&](const Item& i) { return i._name == itemName; });
    if (found == _items.end()) {
        // Emptied so that a tween still running from an earlier call raises no OnItemUnlocked when
        // it completes.
        currentItemToUnlock.reset();
        Log::Error("No item of name " + itemName + " found. Please check your item list.");
        return;
    }
    Item& item = *found;
    item._isUnlocked = PlayerPrefs::GetInt(item._name, 0) == UNLOCKED_PROGRESS;
    // Copied after _isUnlocked is refreshed, so the copy carries the state just read from the
    // settings.
    currentItemToUnlock = item;
    if (item._isUnlocked) {
        Log::Error(itemName + " is already unlocked.");
        return;
    }
    // Must come before the title is touched: CreateItem points _titleText at a new label, and the
    // text below would otherwise go to the previous one.
    if (_autoCreateItem) CreateItem(item);
    if (Text* title = _titleText.Get()) {
        title->text = _useItemNameAsTitle ? UpperCase(item._name) + " UNLOCKED" : "NEW ITEM UNLOCKED";
        title->gameObject().SetActive(false);
    }
    // The new total is stored before the animation starts, so it survives an interrupted one.
    const int oldValue = PlayerPrefs::GetInt(item._name, 0);
    int newTotal = 0;
    // The sum can only overflow in the direction of progress, so its sign picks the limit:
    // 2147483600 plus 100 does not fit and is held at 2147483647.
    if (__builtin_add_overflow(oldValue, progress, &newTotal)) {
        newTotal = progress > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
        Log::Warning(fmt::format("The progress {} of {} cannot take {} more; it is held at {}.", oldValue, item._name,
                                 progress, newTotal));
    }
    PlayerPrefs::SetInt(item._name, newTotal);

    TweenArgs args;
    args.time = 1.0f;
    args.easing = Ease::EaseOutExpo;
    // Both callbacks are given by name and must match the strings registered in Reflect; renaming
    // a method means changing both places.
    args.onUpdate = "UnlockProgress";
    args.onComplete = "ProgressComplete";
    Tween::ValueTo(gameObject(), static_cast<float>(oldValue), static_cast<float>(newTotal), args);
}

void ItemManager::UnlockProgress(float newValue) {
    Slider* slider = _itemSlider.Get();
    if (!slider) return;
    slider->SetValue(newValue);
    // The text is taken from the slider, not from newValue, so label and bar agree. The cast drops
    // the fraction: 99.9 shows as 99.
    if (Text* label = _progressText.Get())
        label->text = fmt::format(PROGRESS, static_cast<int>(slider->value()));
}

void ItemManager::ProgressComplete() {
    Slider* slider = _itemSlider.Get();
    // Every tween ends here, including those that leave the bar partly filled; these stop at this
    // test.
    if (!slider || slider->value() != slider->maxValue()) return;
    if (Text* title = _titleText.Get()) title->gameObject().SetActive(true);
    if (_backgroundParticles) {
        Instantiate(*_backgroundParticles, _canvas.Get());
        // The display draws above the effect.
        slider->transform().SetAsLastSibling();
    }
    if (currentItemToUnlock) OnItemUnlocked.Raise(*currentItemToUnlock);
    TweenArgs punch;
    punch.time = 1.0f;
    Tween::PunchScale(slider->gameObject(), {1.2f, 1.2f, 1.2f}, punch);
}

// Builds a black picture with a white-tinted copy over it, which the slider uncovers as its fill.
// Leaves _canvas, _titleText, _progressText and _itemSlider pointing at the new display.
void ItemManager::CreateItem(const Item& i) {
    _canvas = &SetUpCanvas()->transform();
    // Without a picture the size is 0 x 0, and the labels sit 40 units above and below the centre.
    const float W = i._itemImage ? static_cast<float>(i._itemImage->textureWidth()) : 0.0f;
    const float H = i._itemImage ? static_cast<float>(i._itemImage->textureHeight()) : 0.0f;

    GameObject* newItem = MakeUiObject("NewItem", _canvas.Get(), {W, H});
    auto* slider = newItem->AddComponent<Slider>();

    GameObject* background = MakeUiObject("Background", &newItem->transform(), {W, H});
    auto* silhouette = background->AddComponent<Image>();
    silhouette->color = Color::Black();
    silhouette->sprite = i._itemImage;
    silhouette->type = ImageType::Filled;
    silhouette->fillMethod = FillMethod::Vertical;

    // Cloned only after the silhouette is set up, so it takes over the sprite and the vertical
    // fill; just the colour and the name differ.
    GameObject* fill = Instantiate(*background, &newItem->transform(), false);
    fill->GetComponent<Image>()->color = Color::White();
    fill->SetName("FillImage");
    auto* fillRect = fill->GetComponent<RectTransform>();
    // Anchors at opposite corners with zero offsets stretch the fill over the whole slider object.
    fillRect->SetAnchorMin({0, 0});
    fillRect->SetAnchorMax({1, 1});
    fillRect->SetOffsetMin({0, 0});
    fillRect->SetOffsetMax({0, 0});

    // For a picture 200 high the title is centred at 140 and the percentage at -140.
    Text* title = MakeLabel("TitleText", H / 2 + LABEL_GAP);
    title->text = UpperCase(i._name);
    _titleText = title;
    _progressText = MakeLabel("ProgressText", -(H / 2 + LABEL_GAP));

    slider->interactable = false;
    slider->transition = Transition::None;
    slider->navigation = NavigationMode::None;
    slider->SetFillRect(fillRect);
    slider->SetDirection(SliderDirection::BottomToTop);
    slider->SetMinValue(0);
    // The same figure as UNLOCKED_PROGRESS, so a full bar and an unlocked total coincide and the
    // slider's value can be printed as the percentage.
    slider->SetMaxValue(100);
    slider->SetValue(0);
    _itemSlider = slider;
}

// Needs _canvas set beforehand. Labels hang under the canvas, not under the slider's object, so
// the closing punch does not scale them.
Text* ItemManager::MakeLabel(const std::string& name, float y) const {
    GameObject* go = MakeUiObject(name, _canvas.Get(), {512, 80});
    go->GetComponent<RectTransform>()->SetAnchoredPosition({0, y});
    auto* label = go->AddComponent<Text>();
    label->color = Color::Black();
    label->alignment = TextAnchor::MiddleCenter;
    label->fontSize = 40;
    return label;
}

// Prefers an object named "Canvas", then any Canvas component, and builds one only if both
// searches fail. A canvas that is found keeps its own scaling settings.
GameObject* ItemManager::SetUpCanvas() {
    GameObject* canvas = GameObject::Find("Canvas");
    if (!canvas)
        if (auto* found = FindObjectOfType<Canvas>()) canvas = &found->gameObject();
    if (!canvas) {
        canvas = CreateGameObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>()->renderMode = RenderMode::ScreenSpaceOverlay;
        auto* scaler = canvas->AddComponent<CanvasScaler>();
        scaler->SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080, 1920});
        canvas->AddComponent<GraphicRaycaster>();
    }
    // Checked separately from the canvas, so a scene that has a canvas but no object of this name
    // still gets one.
    if (!GameObject::Find("EventSystem")) {
        GameObject* events = CreateGameObject("EventSystem");
        events->AddComponent<EventSystem>();
        events->AddComponent<StandaloneInputModule>();
    }
    return canvas;
}

}  // namespace TALVOR
