#pragma once
// Rich-text colouring and re-casing of identifiers for display.

#include "engine/core/Color.h"

#include <string>
#include <string_view>

namespace Engine {
class TextLabel;
}

namespace Talvorin::TextHelpers {

// "<color=#RRGGBB>text</color>"; the alpha is not written.
std::string GetColoredText(Engine::Color color, std::string_view text);
std::string CamelToPascal(std::string_view text);
std::string PascalToCamel(std::string_view text);
std::string SnakeToCamel(std::string_view text);
std::string SnakeToPascal(std::string_view text);
std::string SnakeToTitle(std::string_view text);
// "PascalToTitle" gives "Pascal To Title"; runs of digits and pairs of capitals stay together.
std::string PascalToTitle(std::string_view text);
void TL_SetTextAlpha(Engine::TextLabel& label, float alpha);

} // namespace Talvorin::TextHelpers
