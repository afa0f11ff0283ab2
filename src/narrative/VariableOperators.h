/*
 * Names the scopes and types of a variable and the operators that set or compare it. Each
 * enumeration is listed again in RUNTIME_ENUM, so a new enumerator has to be added in both places.
 */
#pragma once

#include <cstdint>

#include "runtime/Enum.h"

namespace Tessel {

// Only Global changes where a Variable keeps its value.
enum class VariableScope : std::int32_t { Private = 0, Public = 1, Global = 2 };
RUNTIME_ENUM(VariableScope, Private, Public, Global)

// In the order of VariableValue's alternatives.
enum class VariableType : std::int32_t {
    // These numbers are the variant's indices, and Variable::Type casts one to the other. An entry
    // inserted without its alternative in the same place would mislabel the types after it.
    Boolean,
    Integer,
    Float,
    String,
    Color,
    Vector2,
    Vector3,
    Sprite,
    Texture,
    Material,
    Object
};
RUNTIME_ENUM(VariableType, Boolean, Integer, Float, String, Color, Vector2, Vector3, Sprite, Texture, Material, Object)

enum class SetOperator : std::int32_t { Assign = 0, Negate = 1, Add = 2, Subtract = 3, Multiply = 4, Divide = 5 };
RUNTIME_ENUM(SetOperator, Assign, Negate, Add, Subtract, Multiply, Divide)

enum class CompareOperator : std::int32_t {
    // The first two work for each variable type, the other four only for Integer and Float.
    Equals = 0,
    NotEquals = 1,
    LessThan = 2,
    GreaterThan = 3,
    LessThanOrEquals = 4,
    GreaterThanOrEquals = 5
};
RUNTIME_ENUM(CompareOperator, Equals, NotEquals, LessThan, GreaterThan, LessThanOrEquals, GreaterThanOrEquals)

} // namespace Tessel
