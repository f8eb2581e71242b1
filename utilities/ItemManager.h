// ItemManager: progress towards unlocking items, in percentage points added up in the stored
// settings under each item's name. Every UnlockItem animates a progress display from the old
// total to the new one; when the display reaches its full mark the item is announced: its title
// shows, an optional effect plays behind the display, the display gets a punch and
// OnItemUnlocked tells every listener. The display is either supplied by the scene or, with
// `_autoCreateItem`, built anew for each call (a silhouette of the item's picture that fills
// from the bottom up, a title above it and the percentage below).
#pragma once

#include "utilities/Item.h"
#include "utilities/Singleton.h"
#include "utilities/StaticEvent.h"

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Prefab;
}

namespace TALVOR {

class ItemManager : public Singleton<ItemManager> {
    ENGINE_COMPONENT(ItemManager, "TALVOR.ItemManager", Singleton<ItemManager>)
public:
    static void Reflect(engine::TypeBuilder& t);

    /// Raised with the item when its display reaches the full mark. Subscribing and
    /// unsubscribing are safe from any thread.
    static inline StaticEvent<const Item&> OnItemUnlocked;

    /// Adds `progress` percentage points (zero and negative too) to the stored total of the item
    /// named `itemName` and animates the display from the old total to the new one over 1 s.
    void UnlockItem(const std::string& itemName, int progress);

private:
    /// Per-update callback of the progress tween.
    void UnlockProgress(float newValue);
    /// Completion callback of the progress tween: announces the item if the bar is full.
    void ProgressComplete();
    /// Builds a display for `i` on the canvas SetUpCanvas finds or makes.
    void CreateItem(const Item& i);
    engine::GameObject* SetUpCanvas();
    /// A black, centred label of 512 x 80 under `_canvas` at anchored position (0, y).
    engine::Text* MakeLabel(const std::string& name, float y) const;

    std::vector<Item> _items;
    bool _useItemNameAsTitle = false;
    bool _autoCreateItem = false;
    std::shared_ptr<engine::Prefab> _backgroundParticles;
    engine::Ref<engine::Slider> _itemSlider;
    engine::Ref<engine::Text> _titleText;
    engine::Ref<engine::Text> _progressText;
    /// A copy of the item of the latest UnlockItem call; empty when its name was not found.
    std::optional<Item> currentItemToUnlock;
    engine::Ref<engine::Transform> _canvas;
    static constexpr std::string_view PROGRESS = "PROGRESS : {0}%";
};

}  // namespace TALVOR
