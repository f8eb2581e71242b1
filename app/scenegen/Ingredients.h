// Ingredients: the thirteen ingredient kinds as content: their numbers (the game's IngredientType),
// names, room on the skewer, burst and burnt colours, and their low-poly models. A model sits in
// the ingredient's own space, centred on the skewer's axis (local z), so that ZPose is its depth
// along that axis; the bitten shapes take their bites from the side that faces the mouth when the
// head eats.
#pragma once

#include "app/scenegen/JsonValues.h"
#include "game/player/IngredientType.h"

#include <array>
#include <string>
#include <vector>

namespace scenegen {

/// The game's own kinds; the scene stores their numbers.
using Kind = ::IngredientType;

inline constexpr int KIND_COUNT = kIngredientTypeCount;

struct IngredientInfo {
    Kind kind;
    /// File stem: "cheese" gives prefabs/ingredients/cheese.json and sprites/ingredients/cheese.png.
    std::string file;
    /// Shown on the unlock panel.
    std::string displayName;
    /// Room along the skewer, in the skewer's units.
    float zPose;
    /// Edge lengths of the pickup volume.
    Vec3 volume;
    /// Pickup burst colours 0..4; entry 0 also colours the loss burst.
    std::array<Rgba, 5> bursts;
    /// The tint the ingredient fades to when burnt (it multiplies the model's colours).
    Rgba burnt;
    /// The three main colours of the model and picture: body, light, dark.
    Rgba body, light, dark;
};

/// Every kind, in the order of its number.
const std::vector<IngredientInfo>& IngredientCatalog();
const IngredientInfo& Ingredient(Kind kind);
/// The kind's name as the game's enumeration writes it ("Cheese").
const char* KindName(Kind kind);

/// The model's mesh description; `bites` 0..3 gives the bitten shapes.
Json IngredientModel(Kind kind, int bites = 0);

/// Where the model's bites come from, in the ingredient's own space.
inline constexpr Vec3 BITE_DIRECTION{-0.7f, 1.0f, 0.0f};

}  // namespace scenegen
