#pragma once
// Shader property values for masks and stencils, as the materials expect them (floats).

#include <string_view>

namespace Talvorin::ShaderHelpers {

float GetColorMaskValue(bool allowR, bool allowG, bool allowB, bool allowA);
// Exact, case-sensitive names; anything else is 0.
float GetStencilComparisonValue(std::string_view name);
float GetStencilOperationValue(std::string_view name);

} // namespace Talvorin::ShaderHelpers
