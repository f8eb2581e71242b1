// IngredientType: the thirteen ingredient kinds. The numbers are stored in the scene (every
// ingredient and every order line) and index the order pictures, so they never change.
#pragma once

#include <cstdint>

enum class IngredientType : int32_t {
    Cheese = 0,
    Tomato = 1,
    CircleSausage = 2,
    Cucumber = 3,
    Onion = 4,
    Meat = 5,
    Cutlet = 6,
    Bacon = 7,
    Capsicum = 8,
    Paneer = 9,
    Pork = 10,
    Potato = 11,
    ShapeSausage = 12,
};

inline constexpr int kIngredientTypeCount = 13;

/// The kind's name as written in the enumeration ("Cheese"), or "?" for a number out of range.
const char* IngredientTypeName(IngredientType type);
