/*
 * Names value types and decides and performs the single implicit conversion, int to float; other
 * pairs of differing types are refused.
 */
#include "engine/core/Value.h"

namespace engine {

const char* ValueTypeName(ValueType t) {
    switch (t) {
        case ValueType::None: return "none";
        case ValueType::Float: return "float";
        case ValueType::Int: return "int";
        case ValueType::Bool: return "bool";
        case ValueType::String: return "string";
        case ValueType::Vector2: return "Vector2";
        case ValueType::Vector3: return "Vector3";
        case ValueType::Color: return "Color";
        case ValueType::Object: return "object";
    }
    return "?";
}

// The widening goes one way: a float is not accepted where an int is wanted.
bool ValueConvertible(ValueType given, ValueType wanted) {
    return given == wanted || (given == ValueType::Int && wanted == ValueType::Float);
}

Value ConvertValue(const Value& v, ValueType wanted) {
    // An int 3 becomes 3.0f; any other value comes back unchanged, even if its type is not
    // `wanted`, so check ValueConvertible first.
    if (wanted == ValueType::Float && std::holds_alternative<int>(v)) return static_cast<float>(std::get<int>(v));
    return v;
}

}  // namespace engine
