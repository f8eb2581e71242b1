// Value: the one argument of a method called by name (tweens, buttons, animation events).
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Math.h"

#include <string>
#include <variant>

namespace engine {

enum class ValueType { None, Float, Int, Bool, String, Vector2, Vector3, Color, Object };

using Value = std::variant<std::monostate, float, int, bool, std::string, Vector2, Vector3, Color, Ref<Object>>;

inline ValueType TypeOfValue(const Value& v) { return static_cast<ValueType>(v.index()); }
const char* ValueTypeName(ValueType t);

/// Whether a value of type `given` can be passed where `wanted` is declared (an int widens to a float).
bool ValueConvertible(ValueType given, ValueType wanted);
/// Converts `v` to `wanted`; call only when ValueConvertible holds.
Value ConvertValue(const Value& v, ValueType wanted);

template <class T>
constexpr ValueType ValueTypeOf();
template <> constexpr ValueType ValueTypeOf<float>() { return ValueType::Float; }
template <> constexpr ValueType ValueTypeOf<int>() { return ValueType::Int; }
template <> constexpr ValueType ValueTypeOf<bool>() { return ValueType::Bool; }
template <> constexpr ValueType ValueTypeOf<std::string>() { return ValueType::String; }
template <> constexpr ValueType ValueTypeOf<Vector2>() { return ValueType::Vector2; }
template <> constexpr ValueType ValueTypeOf<Vector3>() { return ValueType::Vector3; }
template <> constexpr ValueType ValueTypeOf<Color>() { return ValueType::Color; }

}  // namespace engine
