#pragma once
// The value a flowchart variable holds, one alternative per VariableType in its order.

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "narrative/VariableOperators.h"

namespace Tessel {

// A sprite, texture or material (by content path) or a scene object (by name): each its own
// type, so a value always tells which kind of variable it belongs to.
template <VariableType Kind>
struct NamedValue {
    std::string name;
    bool operator==(const NamedValue&) const = default;
};

using SpriteValue = NamedValue<VariableType::Sprite>;
using TextureValue = NamedValue<VariableType::Texture>;
using MaterialValue = NamedValue<VariableType::Material>;
using ObjectValue = NamedValue<VariableType::Object>;

using VariableValue = std::variant<bool, std::int32_t, float, std::string, Engine::Color, Engine::Vector2,
                                   Engine::Vector3, SpriteValue, TextureValue, MaterialValue, ObjectValue>;

// The variable type whose values are T.
template <class T, std::size_t I = 0>
constexpr VariableType TypeOf() {
    if constexpr (std::is_same_v<T, std::variant_alternative_t<I, VariableValue>>)
        return static_cast<VariableType>(I);
    else
        return TypeOf<T, I + 1>();
}

} // namespace Tessel
