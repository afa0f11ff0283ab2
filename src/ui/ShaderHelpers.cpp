/*
 * Turns channel switches and stencil names into the floats a material property takes, the names
 * through a scan of a small constant table.
 */
#include "ui/ShaderHelpers.h"

#include <array>
#include <utility>

namespace Talvorin::ShaderHelpers {

namespace {
// An unknown name gives 0, which lies outside the comparison values 1 to 8 but equals "Keep" among
// the operations.
template <std::size_t N>
float Lookup(const std::array<std::pair<std::string_view, float>, N>& table, std::string_view name) {
    for (const auto& [key, value] : table) {
        if (key == name) {
            return value;
        }
    }
    return 0.0f;
}
} // namespace

// Each channel is its own bit, red highest: red, green and blue without alpha give 8 + 4 + 2 = 14.
float GetColorMaskValue(bool allowR, bool allowG, bool allowB, bool allowA) {
    return static_cast<float>((allowR ? 8 : 0) + (allowG ? 4 : 0) + (allowB ? 2 : 0) + (allowA ? 1 : 0));
}

float GetStencilComparisonValue(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, float>, 8> kTable{{
        {"Never", 1},
        {"Less", 2},
        {"Equal", 3},
        {"LEqual", 4},
        {"Greater", 5},
        {"NotEqual", 6},
        {"GEqual", 7},
        {"Always", 8},
    }};
    return Lookup(kTable, name);
}

float GetStencilOperationValue(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, float>, 8> kTable{{
        {"Keep", 0},
        {"Zero", 1},
        {"Replace", 2},
        {"IncrSat", 3},
        {"DecrSat", 4},
        {"Invert", 5},
        {"IncrWrap", 6},
        {"DecrWrap", 7},
    }};
    return Lookup(kTable, name);
}

} // namespace Talvorin::ShaderHelpers
