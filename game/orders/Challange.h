// Challange: one line of a level's order; Challanges: one level's order.
#pragma once

#include "game/player/IngredientType.h"

#include "engine/core/Component.h"

#include <vector>

struct Challange {
    ENGINE_RECORD(Challange, "Challange");
    IngredientType _IngredientType = IngredientType::Cheese;
    /// Counted so far; may go below zero through losses.
    int count = 0;
    /// Wanted; at least 1.
    int totalCount = 1;
};

struct Challanges {
    ENGINE_RECORD(Challanges, "Challanges");
    std::vector<Challange> _Challange;
};
