// Item: one unlockable item of ItemManager's list, set up in the scene. Its `_name` is the key
// UnlockItem finds it by and the key of its stored progress.
#pragma once

#include "engine/core/Reflection.h"
#include "engine/ui/Sprite.h"

#include <memory>
#include <string>

namespace TALVOR {

struct Item {
    ENGINE_RECORD(Item, "TALVOR.Item");

    /// Matched exactly (ordinal) by UnlockItem; the stored progress key; the built title's text.
    std::string _name;
    /// A display title; nothing reads it.
    std::string _title;
    /// The built display takes its size from this picture's texture, in pixels.
    std::shared_ptr<engine::Sprite> _itemImage;
    /// Set by UnlockItem from the stored progress (exactly 100 counts as unlocked).
    bool _isUnlocked = false;
};

}  // namespace TALVOR
